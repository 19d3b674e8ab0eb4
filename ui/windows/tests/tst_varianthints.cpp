// The tooltip texts of the variant lists.
#include <QTest>

#include "ui/windows/VariantHints.h"

// Checks the hint texts with a data-driven Qt test. hints_data() fills a table with a flag, a
// variant number and the expected text, and Qt Test then calls hints() once per row. The flag
// picks the function under test, and the text it returns is compared whole, so wording, line
// breaks and signs all count.
class TestVariantHints : public QObject {
  Q_OBJECT
 private slots:
  void hints_data();
  void hints();
};

void TestVariantHints::hints_data() {
  // QFETCH in hints() looks these columns up by name and type, so a renamed or retyped column has
  // to change in both places.
  QTest::addColumn<bool>("helical");
  QTest::addColumn<int>("number");
  QTest::addColumn<QString>("hint");
  QTest::newRow("helical 1") << true << 1
                             << "Вариант 1\n"
                                "Вращение фрезы: по часовой стрелке\n"
                                "Подача: встречная, -S\n"
                                "Направление витков фрезы (K0): правое\n"
                                "Направление зубьев колеса (K1): правое\n"
                                "Резание: от -A по +B\n"
                                "Los = L_out";
  QTest::newRow("helical 66") << true << 66
                              << "Вариант 66\n"
                                 "Вращение фрезы: против часовой стрелки\n"
                                 "Подача: попутная, -S\n"
                                 "Направление витков фрезы (K0): правое\n"
                                 "Направление зубьев колеса (K1): левое\n"
                                 "Резание: от +G по -H\n"
                                 "Los = L_in";
  // Number 11 occurs in the helical list and in the spur text below, so the number alone does not
  // settle the hint; the flag has to go with it.
  QTest::newRow("helical 11, conventional with +S") << true << 11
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
  QTest::newRow("helical outside the list") << true << 9 << "";
  // One spur text covers a pair of variants, so the row for 22 expects a hint that names 11 as
  // well.
  QTest::newRow("spur 22") << false << 22 << "Варианты 11 и 22: Los = (-14/z + 3.86)·m";
  QTest::newRow("spur outside the list") << false << 5 << "";
}

void TestVariantHints::hints() {
  QFETCH(bool, helical);
  QFETCH(int, number);
  QFETCH(QString, hint);
  const std::string text = helical ? HelicalVariantHint(number) : SpurVariantHint(number);
  // The hint functions return std::string in UTF-8; fromStdString decodes it, so Cyrillic letters
  // compare as characters.
  QCOMPARE(QString::fromStdString(text), hint);
}

QTEST_MAIN(TestVariantHints)
#include "tst_varianthints.moc"
