// The one place where the parts window's texts are spelled.
#include "presentation/parts_texts.h"

#include <cmath>

#include "presentation/operation_texts.h"

namespace presentation {

namespace {

using Id = PartsTextId;
using storage::ErrorKind;
using storage::NoticeKind;

// One text in both languages. The pointers are to string literals, which last as long as the
// program, so PartsText() can hand them out without a copy. %1 to %9 mark values for Fill(), and
// an & marks the access key of a label or button, which PartsCaption() removes.
struct Row {
  Id id;
  const char* russian;
  const char* english;
};

// Holds only while Count stands last in PartsTextId and the ids before it run from 0 without gaps.
// A new id makes the table one row longer, and its row has to be put at the id's own position.
constexpr size_t kCount = static_cast<size_t>(Id::Count);

// Russian, English; a row per id, in the order of the ids.
constexpr Row kRows[kCount] = {
    {Id::WindowTitle, "Детали (библиотека)", "Parts (library)"},
    {Id::OpenCommand, "Детали…", "Parts…"},
    {Id::SearchLabel, "&Поиск:", "&Search:"},
    {Id::SearchHint, "обозначение, наименование, материал или станок",
     "designation, name, material or machine"},
    {Id::Shown, "Показано %1 из %2", "%1 of %2 shown"},
    {Id::Location, "Библиотека: %1", "Library: %1"},
    {Id::ColumnDesignation, "Обозначение", "Designation"},
    {Id::ColumnName, "Наименование", "Name"},
    {Id::ColumnMaterial, "Материал", "Material"},
    {Id::ColumnMachine, "Станок", "Machine"},
    {Id::ColumnGear, "Колесо", "Gear"},
    {Id::ColumnTeeth, "z", "z"},
    {Id::ColumnModule, "m, мм", "m, mm"},
    {Id::ColumnHelix, "β1", "β1"},
    {Id::ColumnVariant, "Вариант", "Variant"},
    {Id::ColumnPieceTime, "Tшт-к, мин", "Tpc, min"},
    {Id::ColumnChanged, "Изменено", "Changed"},
    {Id::DesignationLabel, "&Обозначение:", "&Designation:"},
    {Id::NameLabel, "&Наименование:", "&Name:"},
    {Id::MaterialLabel, "&Материал:", "&Material:"},
    {Id::MachineLabel, "С&танок:", "Mac&hine:"},
    {Id::OpenButton, "&Открыть", "&Open"},
    {Id::SaveButton, "&Сохранить", "Sa&ve"},
    {Id::SaveCopyButton, "Сохранить &копию…", "Save as &copy…"},
    {Id::DeleteButton, "&Удалить", "De&lete"},
    {Id::RestoreButton, "&Восстановить", "&Restore"},
    {Id::CloseButton, "&Закрыть", "Clos&e"},
    {Id::DeleteQuestion, "Удалить деталь «%1»? До закрытия программы её можно будет восстановить.",
     "Delete the part “%1”? It can be restored until the program is closed."},
    {Id::DeleteAnswer, "Удалить", "Delete"},
    {Id::CancelAnswer, "Отмена", "Cancel"},
    {Id::CopyDesignationQuestion,
     "Обозначение копии детали «%1»:", "Designation of the copy of “%1”:"},
    {Id::CopyDesignationDefault, "%1 (копия)", "%1 (copy)"},
    {Id::ConflictQuestion,
     "Деталь «%1» изменил %2 (%3) после того, как вы её открыли. Ваши данные не записаны "
     "поверх. Загрузить деталь заново или сохранить ваши данные как копию?",
     "The part “%1” was changed by %2 (%3) after you opened it. Your inputs were not written "
     "over it. Reload the part, or save your inputs as a copy?"},
    {Id::DeletedQuestion,
     "Деталь «%1» удалили после того, как вы её открыли. Сохранить ваши данные как новую "
     "деталь?",
     "The part “%1” was deleted after you opened it. Save your inputs as a new part?"},
    {Id::ReloadAnswer, "Загрузить заново", "Reload"},
    {Id::SaveCopyAnswer, "Сохранить копию", "Save as copy"},
    {Id::SaveNewAnswer, "Сохранить", "Save"},
    {Id::CreateQuestion, "Файла библиотеки %1 нет. Создать его?",
     "The library file %1 does not exist. Create it?"},
    {Id::CreateAnswer, "Создать", "Create"},
    {Id::ReadOnlyBanner, "Только для чтения", "Read-only"},
    {Id::NoSelection, "Выберите деталь в списке.", "Choose a part in the list."},
    {Id::Saved, "Деталь «%1» сохранена.", "The part “%1” was saved."},
    {Id::Removed, "Деталь «%1» удалена.", "The part “%1” was deleted."},
    {Id::Restored, "Деталь «%1» восстановлена.", "The part “%1” was restored."},
    {Id::ModuleFault,
     "Окно «Детали» не открывается: модуль программы %1 не загружен (%2). Установите программу "
     "заново",
     "The parts window cannot open: the program's module %1 did not load (%2). Install the "
     "program again"},
    {Id::EquipmentButton, "&Фрезы и станки…", "Ho&bs and machines…"},
    {Id::EquipmentTitle, "Фрезы и станки (библиотека)", "Hobs and machines (library)"},
    {Id::HobsTab, "&Фрезы", "&Hobs"},
    {Id::MachinesTab, "С&танки", "&Machines"},
    {Id::HobDesignationLabel, "&Обозначение:", "&Designation:"},
    {Id::HobOutsideDiameterLabel, "Наружный диаметр dₐ₀, мм:", "Outside diameter dₐ₀, mm:"},
    {Id::HobStartsLabel, "Число заходов k:", "Starts k:"},
    {Id::HobHandLabel, "Направление витков:", "Hand:"},
    {Id::HobHandHint, "%1 или %2", "%1 or %2"},
    {Id::HobUsableLengthLabel, "Рабочая длина b₁, мм:", "Usable length b₁, mm:"},
    {Id::HobGashesLabel, "Число стружечных канавок i₀:", "Gashes i₀:"},
    {Id::HobAxialPitchLabel, "Осевой шаг t₀ₛ, мм:", "Axial pitch t₀ₛ, mm:"},
    {Id::HobToolLifeLabel, "Стойкость Kл, м на зуб:", "Tool life KL, m per tooth:"},
    {Id::HobSharpeningsLabel, "Число переточек Nₛ:", "Sharpenings Nₛ:"},
    {Id::HobPriceLabel, "Цена:", "Price:"},
    {Id::HobSharpeningCostLabel, "Стоимость переточки:", "Sharpening cost:"},
    {Id::MachineNameLabel, "&Название:", "&Name:"},
    {Id::MachineLargestModuleLabel, "Наибольший модуль, мм:", "Largest module, mm:"},
    {Id::MachineLargestBlankLabel,
     "Наибольший диаметр заготовки, мм:", "Largest blank diameter, mm:"},
    {Id::MachineAxialStrokeLabel, "Осевой ход, мм:", "Axial stroke, mm:"},
    {Id::MachineHelixSwivelLabel, "Поворот фрезерного суппорта, °:", "Hob head swivel, °:"},
    {Id::MachineHobSpeedMinLabel, "Наименьшая частота фрезы, об/мин:", "Lowest hob speed, rpm:"},
    {Id::MachineHobSpeedMaxLabel, "Наибольшая частота фрезы, об/мин:", "Highest hob speed, rpm:"},
    {Id::MachineSpeedStepsLabel, "Ступени частоты, об/мин:", "Speed steps, rpm:"},
    {Id::MachineFeedStepsLabel, "Ступени подачи, мм/об:", "Feed steps, mm/rev:"},
    {Id::MachineRapidRateLabel, "Ускоренный ход R, мм/мин:", "Rapid rate R, mm/min:"},
    {Id::StepsHint, "через пробел; пусто — бесступенчато", "separated by blanks; empty: stepless"},
    {Id::DeleteHobQuestion, "Удалить фрезу «%1»?", "Delete the hob “%1”?"},
    {Id::DeleteMachineQuestion, "Удалить станок «%1»?", "Delete the machine “%1”?"},
    {Id::HobSaved, "Фреза «%1» сохранена.", "The hob “%1” was saved."},
    {Id::MachineSaved, "Станок «%1» сохранён.", "The machine “%1” was saved."},
    {Id::HobRemoved, "Фреза «%1» удалена.", "The hob “%1” was deleted."},
    {Id::MachineRemoved, "Станок «%1» удалён.", "The machine “%1” was deleted."},
};

// Extra rows don't compile, and a forgotten one leaves the last row zeroed, with the id of value
// 0, so this check fails. Only the last row is looked at, so the order of the rows above it is
// kept by hand. An id added at the end has to replace MachineRemoved here.
static_assert(kRows[kCount - 1].id == Id::MachineRemoved, "a row per id, in their order");

// Copies the pattern in one pass and puts the values in place of their markers: "%1 of %2 shown"
// with 3 and 12 gives "3 of 12 shown". Inserted text is not scanned again, so a part designated
// "%2" appears just so. A marker may stand anywhere and more than once, which lets each language
// order its values freely.
std::string Fill(const char* pattern, std::initializer_list<std::string_view> values) {
  std::string text;
  for (const char* p = pattern; *p; ++p) {
    // A % at the very end is followed by the terminating zero, which fails the digit test, so
    // nothing past the pattern is read. The digit is tested before the subtraction, which keeps
    // the index from going negative. With one value, %1 passes (0 < 1) and %2 does not (1 < 1), so
    // %2 stays in the text as written.
    if (p[0] == '%' && p[1] >= '1' && p[1] <= '9' && size_t(p[1] - '1') < values.size()) {
      text += values.begin()[p[1] - '1'];
      ++p;
    } else {
      // Bytes are copied singly, which still keeps Cyrillic and β whole: in UTF-8 no byte of a
      // longer character equals %.
      text += *p;
    }
  }
  return text;
}

// A sentence without an id, chosen by the kind of fault or notice instead of from the table.
// Russian comes first, as in Row; both members have the same type, so the compiler would not
// notice a swapped pair.
struct Words {
  const char* russian;
  const char* english;
};

std::string Say(const Words& words, Language language,
                std::initializer_list<std::string_view> values) {
  return Fill(language == Language::English ? words.english : words.russian, values);
}

// What each fault says; %1 the detail, %2 and %3 who changed the record and when.
Words ErrorWords(ErrorKind kind) {
  // There is no default label, so a compiler that warns about unhandled enumerators can point out
  // a new ErrorKind. Until it has a case of its own it gets the general sentence after the switch,
  // as Engine does.
  switch (kind) {
    case ErrorKind::Missing:
      return {"Файла библиотеки %1 нет.", "The library file %1 does not exist."};
    case ErrorKind::CannotOpen:
      return {"Библиотеку не удалось открыть или создать: %1.",
              "The library cannot be opened or made: %1."};
    case ErrorKind::Locked:
      return {
          "Библиотеку %1 дольше 5 с занимает другая программа. Ничего не записано; "
          "попробуйте ещё раз.",
          "Another program has held the library %1 for longer than 5 s. Nothing was "
          "written; try again."};
    case ErrorKind::ReadOnly:
      return {
          "Библиотеку %1 нельзя изменить: файл, его папка или база данных только для "
          "чтения. Ничего не записано.",
          "The library %1 cannot be changed: the file, its folder or the database is "
          "read-only. Nothing was written."};
    case ErrorKind::Corrupt:
      return {"Файл %1 — не библиотека деталей или повреждён. Он оставлен как есть.",
              "%1 is not a parts library, or it is damaged. It was left as it is."};
    case ErrorKind::NewerSchema:
      return {
          "Библиотеку %1 записала более новая версия программы: она открыта только для "
          "чтения, и сохранить в неё ничего нельзя.",
          "The library %1 was written by a newer version of the program: it is open "
          "read-only, and nothing can be saved to it."};
    case ErrorKind::MigrationNeeded:
      return {
          "База данных %1 старой схемы. Сделайте копию (pg_dump) и обновите её командой "
          "hobcalc-cli --library … --migrate.",
          "The database %1 has an older schema. Back it up with pg_dump, then update it "
          "with hobcalc-cli --library … --migrate."};
    // Of the kinds here, only this one and Exists use %2 and %3, so their errors need changedBy
    // and changedAt filled. If those are empty, the sentence reads "was changed by  ()".
    case ErrorKind::Conflict:
      return {"Деталь «%1» изменил %2 (%3) после того, как вы её открыли. Ничего не записано.",
              "The part “%1” was changed by %2 (%3) after you opened it. Nothing was written."};
    case ErrorKind::Deleted:
      return {"Деталь «%1» удалили после того, как вы её открыли.",
              "The part “%1” was deleted after you opened it."};
    case ErrorKind::Exists:
      return {"Деталь «%1» уже есть в библиотеке (изменил %2, %3). Выберите другое обозначение.",
              "A part “%1” is in the library already (changed by %2, %3). Choose another "
              "designation."};
    case ErrorKind::NotFound:
      return {"Детали «%1» нет в библиотеке.", "There is no part “%1” in the library."};
    case ErrorKind::TooLong:
      return {"Текст поля %1 длиннее 32 767 знаков. Ничего не записано.",
              "The text of the field %1 is longer than 32,767 characters. Nothing was written."};
    case ErrorKind::EmptyKey:
      return {"Введите обозначение детали.", "Enter the part's designation."};
    case ErrorKind::InUse:
      return {"Станок «%1» указан в деталях и не может быть удалён.",
              "The machine “%1” is named by parts and cannot be deleted."};
    case ErrorKind::DiskFull:
      return {"Диск или база данных заполнены (%1). Ничего из изменения не записано.",
              "The disk or the database is full (%1). Nothing of the change was written."};
    case ErrorKind::Unreachable:
      return {"Сервер PostgreSQL недоступен: %1.", "The PostgreSQL server cannot be reached: %1."};
    case ErrorKind::BadLocation:
      return {"Не указано, где библиотека: нужен файл или строка подключения postgresql://.",
              "No library is given: a file or a postgresql:// connection string is needed."};
    case ErrorKind::BadInterchange:
      return {"Файл обмена не прочитан: %1.", "The interchange file cannot be read: %1."};
    case ErrorKind::Engine:
      break;
  }
  return {"Ошибка библиотеки: %1.", "Library error: %1."};
}

}  // namespace

const char* PartsText(PartsTextId id, Language language) {
  // The id is the row's index, which is why the table's order matters. Count, or a value beyond
  // it, would read past the table, so it gets row 0, the window's title, instead.
  const Row& row = kRows[static_cast<size_t>(id) < kCount ? static_cast<size_t>(id) : 0];
  return language == Language::English ? row.english : row.russian;
}

// For Location and "parts.db" the English text is "Library: parts.db". Values go by position, the
// first to %1, so callers must pass them in the order of the markers' numbers. Any & is kept.
std::string PartsTextWith(PartsTextId id, Language language,
                          std::initializer_list<std::string_view> values) {
  return Fill(PartsText(id, language), values);
}

// Gives a label as plain words: "&Search:" becomes "Search:" and "Sa&ve" becomes "Save". Every &
// goes, so a doubled one would not survive as a literal ampersand. Markers are left unfilled.
std::string PartsCaption(PartsTextId id, Language language) {
  std::string text;
  for (const char* p = PartsText(id, language); *p; ++p)
    if (*p != '&') text += *p;
  return text;
}

// Picks the detail, trims its end, then fills the sentence. Trimming takes full stops and newlines
// in any mix, so "disk I/O error." becomes "disk I/O error" and the pattern's own full stop ends
// the sentence. The emptiness test guards back(), as a detail of nothing but full stops is used up
// whole.
std::string LibraryErrorText(const storage::Error& error, Language language) {
  std::string detail = error.Detail();
  // The TooLong sentence has the field's name at %1, where the others have the detail.
  if (error.Kind() == ErrorKind::TooLong) detail = error.field;
  // The engine's message may end with its own full stop.
  while (!detail.empty() && (detail.back() == '.' || detail.back() == '\n')) detail.pop_back();
  return Say(ErrorWords(error.Kind()), language, {detail, error.changedBy, error.changedAt});
}

// Words the faults that LibraryErrorText() would describe as a part's. Hob and machine get whole
// sentences of their own, not one sentence with a noun filled in, because фреза is feminine and
// станок masculine in Russian, and the pronouns change with them: «её открыли» against «его
// открыли».
std::string EquipmentErrorText(const storage::Error& error, bool hob, Language language) {
  // Null until a case sets it. Each case that breaks has to assign both languages first, since
  // Fill() reads the pattern without a null check; the default returns and never gets there.
  Words words{nullptr, nullptr};
  switch (error.Kind()) {
    case ErrorKind::Conflict:
      words = hob ? Words{"Фрезу «%1» изменил %2 (%3) после того, как вы её открыли. Ничего не "
                          "записано.",
                          "The hob “%1” was changed by %2 (%3) after you opened it. Nothing was "
                          "written."}
                  : Words{"Станок «%1» изменил %2 (%3) после того, как вы его открыли. Ничего не "
                          "записано.",
                          "The machine “%1” was changed by %2 (%3) after you opened it. Nothing "
                          "was written."};
      break;
    case ErrorKind::Deleted:
      words = hob ? Words{"Фрезу «%1» удалили после того, как вы её открыли.",
                          "The hob “%1” was deleted after you opened it."}
                  : Words{"Станок «%1» удалили после того, как вы его открыли.",
                          "The machine “%1” was deleted after you opened it."};
      break;
    case ErrorKind::Exists:
      words = hob ? Words{"Фреза «%1» уже есть в библиотеке (изменил %2, %3). Выберите её в "
                          "списке, чтобы изменить.",
                          "A hob “%1” is in the library already (changed by %2, %3). Choose it "
                          "in the list to change it."}
                  : Words{"Станок «%1» уже есть в библиотеке (изменил %2, %3). Выберите его в "
                          "списке, чтобы изменить.",
                          "A machine “%1” is in the library already (changed by %2, %3). Choose "
                          "it in the list to change it."};
      break;
    case ErrorKind::EmptyKey:
      words = hob ? Words{"Введите обозначение фрезы.", "Enter the hob's designation."}
                  : Words{"Введите название станка.", "Enter the machine's name."};
      break;
    // The other kinds go through LibraryErrorText() so that they get its handling too: the field's
    // name for TooLong and the trimmed end for an engine message.
    default:
      return LibraryErrorText(error, language);
  }
  return Say(words, language, {error.Detail(), error.changedBy, error.changedAt});
}

std::string LibraryNoticeText(const storage::Notice& notice, Language language) {
  switch (notice.kind) {
    case NoticeKind::NetworkFileSystem:
      return Say({"Библиотека %1 лежит на сетевой файловой системе, где журнал WAL ненадёжен: "
                  "используется обычный журнал отката.",
                  "The library %1 is on a network file system, where WAL is unsafe: it uses the "
                  "rollback journal."},
                 language, {notice.detail});
    case NoticeKind::Migrated:
      return Say({"Библиотека обновлена до схемы этой версии программы; прежняя сохранена в %1.",
                  "The library was updated to this version's schema; the former one was kept "
                  "in %1."},
                 language, {notice.detail});
    // Shares its sentence with the error of the same name, so that the notice and the failed save
    // read alike. This works because that sentence needs %1 alone.
    case NoticeKind::NewerSchema:
      return Say(ErrorWords(ErrorKind::NewerSchema), language, {notice.detail});
    // Nothing is filled in: the sentence has no marker, and the notice's detail is left out of the
    // text.
    case NoticeKind::PasswordStripped:
      return Say({"Пароль из строки подключения не запоминается: укажите его в файле паролей "
                  "libpq (~/.pgpass).",
                  "The connection string's password is not remembered: put it in libpq's "
                  "password file (~/.pgpass)."},
                 language, {});
  }
  return {};
}

// An infinite or NaN time gives an empty text, not a figure. The parameter is a plain double, so a
// caller holding PartPieceTime()'s optional has to deal with its empty state first.
std::string PieceTimeText(double minutes, char point) {
  if (!std::isfinite(minutes)) return {};
  return OperationFigureText(minutes, 4, point);
}

}  // namespace presentation
