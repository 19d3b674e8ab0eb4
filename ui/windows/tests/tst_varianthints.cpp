// The tooltip texts of the variant lists, in both languages.
#include <QTest>

#include "ui/windows/VariantHints.h"

using presentation::Language;
// Lets Qt Test keep a Language in a data column and hand it back through QFETCH. The macro
// specialises a Qt template, so it has to stay outside any namespace.
Q_DECLARE_METATYPE(Language)

class TestVariantHints : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test pairs the two slots by name: hints_data() fills the table first, then hints() runs
  // once per row. Renaming one without the other breaks the pairing.
  void hints_data();
  void hints();
};

void TestVariantHints::hints_data() {
  // Each row must stream its values in this column order, and hints() fetches them by these exact
  // names and types.
  QTest::addColumn<bool>("helical");
  QTest::addColumn<int>("number");
  QTest::addColumn<Language>("language");
  QTest::addColumn<QString>("hint");
  const Language ru = Language::Russian;
  // The adjacent literals join into one string of seven lines, with no line break after the last.
  QTest::newRow("helical 1") << true << 1 << ru
                             << "Вариант 1\n"
                                "Вращение фрезы: по часовой стрелке\n"
                                "Подача: встречная, -S\n"
                                "Направление витков фрезы (K0): правое\n"
                                "Направление зубьев колеса (K1): правое\n"
                                "Резание: от -A по +B\n"
                                "Los = L_out";
  QTest::newRow("helical 66") << true << 66 << ru
                              << "Вариант 66\n"
                                 "Вращение фрезы: против часовой стрелки\n"
                                 "Подача: попутная, -S\n"
                                 "Направление витков фрезы (K0): правое\n"
                                 "Направление зубьев колеса (K1): левое\n"
                                 "Резание: от +G по -H\n"
                                 "Los = L_in";
  // The feed word does not follow from the sign of S: variants 1 and 11 are both conventional,
  // with -S and +S, while 66 and 5 are both climb, with -S and +S.
  QTest::newRow("helical 11, conventional with +S") << true << 11 << ru
                                                    << "Вариант 11\n"
                                                       "Вращение фрезы: против "
                                                       "часовой стрелки\n"
                                                       "Подача: встречная, +S\n"
                                                       "Направление витков фрезы "
                                                       "(K0): правое\n"
                                                       "Направление зубьев колеса "
                                                       "(K1): правое\n"
                                                       "Резание: от +A по -B\n"
                                                       "Los = L_in";
  // The same variant as the Russian row above, so only the wording may differ; +G, -H and L_in
  // stay.
  QTest::newRow("helical 66, English") << true << 66 << Language::English
                                       << "Variant 66\n"
                                          "Hob rotation: counterclockwise\n"
                                          "Feed direction: climb, -S\n"
                                          "Hob hand (K0): right-hand\n"
                                          "Gear hand (K1): left-hand\n"
                                          "Cutting sequence: +G to -H\n"
                                          "Los = L_in";
  QTest::newRow("helical 5, English") << true << 5 << Language::English
                                      << "Variant 5\n"
                                         "Hob rotation: clockwise\n"
                                         "Feed direction: climb, +S\n"
                                         "Hob hand (K0): right-hand\n"
                                         "Gear hand (K1): right-hand\n"
                                         "Cutting sequence: -E to +F\n"
                                         "Los = L_in";
  // A number with no entry is expected to give an empty text.
  QTest::newRow("helical outside the list") << true << 9 << ru << "";
  // A spur hint covers a pair of variants: 22 finds its pair by the second number, 3 below by the
  // first. The decimal point stays a point in Russian too.
  QTest::newRow("spur 22") << false << 22 << ru << "Варианты 11 и 22: Los = (-14/z + 3.86)·m";
  QTest::newRow("spur 3, English")
      << false << 3 << Language::English
      << "Variants 3 and 4: Los = ((1e-5·S·S + 0.011·S + 0.01)·z - 0.02·S·S + 0.3·S + 3.4)·m";
  // 5 has a helical hint above but no spur one, so this row also checks that the two lists are
  // kept apart.
  QTest::newRow("spur outside the list") << false << 5 << Language::English << "";
}

void TestVariantHints::hints() {
  QFETCH(bool, helical);
  QFETCH(int, number);
  QFETCH(Language, language);
  QFETCH(QString, hint);
  const std::string text =
      helical ? HelicalVariantHint(number, language) : SpurVariantHint(number, language);
  // fromStdString reads the text as UTF-8, which the Cyrillic letters and the "·" depend on. The
  // whole text must match, line breaks included.
  QCOMPARE(QString::fromStdString(text), hint);
}

QTEST_MAIN(TestVariantHints)
#include "tst_varianthints.moc"
