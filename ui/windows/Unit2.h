// The scheme viewer window.
#pragma once

#include "ui/kit/Image.h"
#include "ui/kit/ScrollingForm.h"

class QCheckBox;
class QFrame;

// Shows the loaded scheme picture at natural size with scroll bars, or fitted into the window
// while the fit-to-window box is ticked. Created hidden at start; shown only through ShowModal.
class TForm2 : public TScrollingForm {
  Q_OBJECT
 public:
  explicit TForm2(QWidget* parent = nullptr);

  // In natural-size mode sets the scroll ranges to the picture; in fit mode does nothing.
  void FormResize();
  // Switches between the two modes, following the check box.
  void CheckBox1Click();

  QFrame* Panel1 = nullptr;
  QCheckBox* CheckBox1 = nullptr;
  TImage* Image1 = nullptr;

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void ClientResized() override;

 private:
  bool captionFitted_ = false;
};

extern TForm2* Form2;
