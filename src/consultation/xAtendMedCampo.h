// "Atendimento Médico": one text field of the record in a rich-text editor of its own,
// bound anew for every use. "Confirmar" stores the field, "NaoConfirmar" discards it.
#pragma once

#include <QDialog>

#include "platform/db/DataSource.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class DBRichEdit;
}

class TAtendMedCampo : public QDialog {
    Q_OBJECT
public:
    explicit TAtendMedCampo(QWidget* parent = nullptr);

    QLabel* Panel1;          // the title
    QGroupBox* GroupBox1;    // " Campo "
    ui::DBRichEdit* DbMemo1;
    QPushButton *Confirmar, *NaoConfirmar;
    db::DataSource* DataSource;

    void FormCreate();
    void ConfirmarClick();
    void NaoConfirmarClick();
};
