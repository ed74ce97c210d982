// "Procedimentos associados ao Cid": the procedures the SUS table links to one CID-10
// diagnosis, named as the plan's fee table names them. The AIH editor creates it once,
// sets the CID and where the choice goes, and writes the chosen code into the main or the
// complementary AIH's requested procedure.
#pragma once

#include <QDialog>
#include <QString>

class TDados;
class QLabel;
class QPushButton;

namespace db {
class DataSet;
}

namespace ui {
class DBGrid;
}

class TCIDPROC : public QDialog {
    Q_OBJECT
public:
    TCIDPROC(TDados& dados, QWidget* dono);

    QString novocidproc;
    // "P": the main AIH's requested procedure; any other value: the complementary AIH's.
    QString veiodeonde;
    bool ParaAIHPrincipal() const { return veiodeonde == QLatin1String("P"); }

    db::DataSet* CIDPROC;
    QLabel* Panel1;
    ui::DBGrid* DBGrid1;
    QPushButton* BitBtn1;   // "&Ok"
    QPushButton* BitBtn2;   // "&Cancela"

    // The code chosen by the last "&Ok" (empty when the list was empty).
    QString Procedimento;

    void FormActivate();
    void BitBtn1Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TDados& dados_;
};
