// The private part of the prescription window: what only the window's own files (and the
// tests that drive it) use. The public header names the components by pointer to classes
// it only declares; the window's files work on them, so they get the components' classes
// here, with the helpers shared between the window's concerns.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QTabWidget>
#include <QTableWidget>

#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"

// The columns of the grid whose values are pictures (slots, signs, printed, for home)
// drawn as pictures.
void ComIconesPrescricao(ui::DBGrid& grade);

// The start hour after one step of its spin buttons.
int ProximoHorarioInicio(int hora, bool sobe);

// The code a selectable-package entry orders: the last 8 of a 10-character entry (its
// first 2 are the SUS group), any other entry whole.
QString CodigoDoPacoteSelecionavel(const QString& entrada);
