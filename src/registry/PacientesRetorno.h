// The patient registry giving the screen back to the window that opened it, after a
// save: the registry minimises itself and the child windows of its multiple-document
// area named by its return label (ignoring case) are maximised; the appointment book
// also receives the saved patient's plan and phones, or the new patient's key.
#pragma once

#include <QVariant>

class QLabel;
class QWidget;

// `voltar` is the hidden label w_Voltar: "0" means no window to return to, an empty
// caption only minimises. `codigopac` is the saved patient. The label is emptied once a
// window was given back.
void VoltaAoChamador(QWidget& cadastro, QLabel& voltar, bool editando, bool incluindo, const QVariant& codigopac);
