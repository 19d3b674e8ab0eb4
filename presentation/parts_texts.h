// The parts window («Детали»): its captions, columns and commands, its questions, and the
// library's faults and notices as the window says them, in Russian and English.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include "presentation/language.h"
#include "storage/error.h"

namespace presentation {

enum class PartsTextId : size_t {
  WindowTitle,
  OpenCommand,  // the main window's button that opens the window
  SearchLabel,
  SearchHint,
  Shown,     // %1 of %2 parts listed
  Location,  // %1: the file or the connection string without its password
  // The columns, in the table's order.
  ColumnDesignation,
  ColumnName,
  ColumnMaterial,
  ColumnMachine,
  ColumnGear,
  ColumnTeeth,
  ColumnModule,
  ColumnHelix,
  ColumnVariant,
  ColumnPieceTime,
  ColumnChanged,
  // The fields the part is saved under, and the commands.
  DesignationLabel,
  NameLabel,
  MaterialLabel,
  MachineLabel,
  OpenButton,
  SaveButton,
  SaveCopyButton,
  DeleteButton,
  RestoreButton,
  CloseButton,
  // Questions and their answers.
  DeleteQuestion,  // %1: the designation
  DeleteAnswer,
  CancelAnswer,
  CopyDesignationQuestion,  // %1: the designation copied
  CopyDesignationDefault,   // %1: the designation copied
  ConflictQuestion,         // %1 designation, %2 who, %3 when
  DeletedQuestion,          // %1 designation
  ReloadAnswer,
  SaveCopyAnswer,
  SaveNewAnswer,
  CreateQuestion,  // %1: the file
  CreateAnswer,
  ReadOnlyBanner,  // the library cannot be changed: why follows
  NoSelection,
  Saved,        // %1 designation
  Removed,      // %1 designation
  Restored,     // %1 designation
  ModuleFault,  // %1 the module's file, %2 why it did not load
  // The editor of the library's hobs and machines.
  EquipmentButton,
  EquipmentTitle,
  HobsTab,
  MachinesTab,
  HobDesignationLabel,
  HobOutsideDiameterLabel,
  HobStartsLabel,
  HobHandLabel,
  HobHandHint,  // %1 and %2: the words of a right-hand and a left-hand hob
  HobUsableLengthLabel,
  HobGashesLabel,
  HobAxialPitchLabel,
  HobToolLifeLabel,
  HobSharpeningsLabel,
  HobPriceLabel,
  HobSharpeningCostLabel,
  MachineNameLabel,
  MachineLargestModuleLabel,
  MachineLargestBlankLabel,
  MachineAxialStrokeLabel,
  MachineHelixSwivelLabel,
  MachineHobSpeedMinLabel,
  MachineHobSpeedMaxLabel,
  MachineSpeedStepsLabel,
  MachineFeedStepsLabel,
  MachineRapidRateLabel,
  StepsHint,
  DeleteHobQuestion,      // %1 designation
  DeleteMachineQuestion,  // %1 name
  HobSaved,               // %1 designation
  MachineSaved,           // %1 name
  HobRemoved,             // %1 designation
  MachineRemoved,         // %1 name
  Count
};

const char* PartsText(PartsTextId id, Language language);
// With "%1", "%2", … replaced by the values in their order.
std::string PartsTextWith(PartsTextId id, Language language,
                          std::initializer_list<std::string_view> values);
// Without the access key's mark '&'.
std::string PartsCaption(PartsTextId id, Language language);

// A fault of the library as the window shows it: what happened, to which file or record, and
// that nothing was overwritten where that is the case. The detail is the library's (a file name,
// a designation, the engine's message), never a password.
std::string LibraryErrorText(const storage::Error& error, Language language);
// The same for a hob's or a machine's save or delete: a record changed, deleted or taken by
// someone else, or saved without its key, is named as the hob or the machine it is.
std::string EquipmentErrorText(const storage::Error& error, bool hob, Language language);
// A notice said once when a library is opened.
std::string LibraryNoticeText(const storage::Notice& notice, Language language);

// "Tшт-к" to two decimals with the separator; "" when not computed.
std::string PieceTimeText(double minutes, char point);

}  // namespace presentation
