// "Informações da ANS": the four health-agency fields of the current attendance, one
// click each, written back whenever the dialog closes.
#pragma once

#include <QDialog>

class QPushButton;
class TDados;

namespace db {
class DataSet;
}

// The four health-agency columns of an attendance, in the dialog's order: the
// conclusion of a billed attendance needs them all.
inline constexpr const char* CamposANS[] = {"TIPODOENCA", "INDICAACIDENTE", "TEMPODOENCA", "TEMPODOENCAUND"};
// Whether the attendance row has every one of them.
bool CamposANSCompletos(db::DataSet& cps1);

namespace ui {
class DBRadioGroup;
}

class TInfoANS : public QDialog {
    Q_OBJECT
public:
    explicit TInfoANS(TDados& dados, QWidget* parent = nullptr);

    ui::DBRadioGroup *DBRadioGroup1, *DBRadioGroup2, *DBRadioGroup3, *DBRadioGroup4;
    QPushButton* BitBtn1;   // "Fechar"

    void FormActivate();
    // Writes each group's value into its column (a group without a choice leaves it).
    void FormClose();

    static TInfoANS& Instancia(TDados& dados, QWidget* dono);
    static void Destroi();

    void done(int r) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TDados& dados_;
};
