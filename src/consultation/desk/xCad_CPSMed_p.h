// The private part of the physician's desk: what only the desk's own files (and the tests
// that drive it) use. The public header names the components by pointer to classes it
// only declares; the desk's files work on them, so they get the components' classes here,
// with the helpers shared between the desk's concerns.
#pragma once

#include <QAction>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QTimer>
#include <QVariant>

#include "consultation/desk/xCad_CPSMed.h"
#include "data/xServicoAssinatura.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRichEdit.h"
#include "platform/ui/DBText.h"

// A cell of the prescription items: background, text colour and, for the flag columns,
// the icon of ImagensPrescricao (-1: an empty picture).
struct CelulaPrescricao {
    QColor fundo, fonte;
    bool comIcone = false;
    int icone = -1;
};

// The text of an evolution kind (EVOLUCAOENF.TIPO); empty for an unknown one.
QString TextoTipoEvolucao(const QString& tipo);
// Stools are typed as nothing or one to four "+".
bool DejecaoValida(const QString& valor);
// The gestational age of `dias` days since the last menstruation.
QString TempoGravidez(int dias);

// The consultation procedure the desk posts by itself: CodigoConsultaMed, ten digits of
// SUS group and procedure, or the installation's default.
QString CodigoConsultaAutomatica();

// The desk's professional for the agenda: set at creation and at every conclusion.
extern int MedicoDaMesa;

// The icon of an appointment's status in the agenda: 1 without a status, 7 (preferential)
// for a patient of 65 or more ready or late, else the status itself.
int IconeStatusAgenda(const QVariant& status, int idade);
