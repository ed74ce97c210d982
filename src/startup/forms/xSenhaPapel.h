// Confirms who is about to sign or release something, by password or fingerprint,
// without changing the session's user: on OK `w_Codigo` holds the code of the active user
// who confirmed. The user offered first is the logged one; any active user may confirm.
#pragma once

#include <QDialog>
#include <optional>

#include "data/xDigital.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace db {
class DataSet;
}

class TSenhaPapel : public QDialog {
    Q_OBJECT
public:
    explicit TSenhaPapel(QWidget* parent = nullptr);
    ~TSenhaPapel() override;

    QLineEdit* w_Codigo;
    QComboBox* DBLookupComboBox1;   // names of the active users; the item data is the code
    QLineEdit* Password;
    QToolButton* SpeedButton1;      // shows the password while held down
    QToolButton* sbDigital;
    QPushButton* BtnLimpar;
    QPushButton* BtnOk;
    QPushButton* BtnCancelar;
    db::DataSet* Usuario;           // active users, by name

    void FormActivate();
    void w_CodigoExit();
    void DBLookupComboBox1Click();
    void OkClick();
    void sbDigitalClick();

    // The code that confirmed (after OK), 0 otherwise.
    int CodigoConfirmado() const { return confirmado_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool selecionaCodigo(const QString& codigo);
    void confirma();

    int confirmado_ = 0;
    std::optional<QList<ModeloDigital>> modelos_;   // the reader's index, loaded once
};

// Makes the main data module's re-authentication show this dialog (one kept instance).
void LigaSenhaPapel();
