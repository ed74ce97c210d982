// "Compatibilidade": the procedures the SUS table allows with one principal procedure in
// one competence, named as the plan's fee table names them. The user picks several of them
// (Ctrl and click) and a professional; the caller reads Lista_PK and edMedico afterwards and
// adds the picks to the account.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class TDados;
class TConsulta;
class QLineEdit;
class QPushButton;

namespace db {
class DataSet;
}

namespace ui {
class DBGrid;
}

class TCompatibilidade : public QDialog {
    Q_OBJECT
public:
    TCompatibilidade(TDados& dados, QWidget* dono);

    QString codigo_principal;   // SUS group followed by the code, 10 characters
    QString competencia;        // as the table stores it (month and year, digits)
    QStringList Lista_PK;       // the chosen compatible codes, in the list's order

    db::DataSet* Compativel;
    ui::DBGrid* DBGrid1;
    QLineEdit* edMedico;        // "Profissional": a professional's code, or empty
    QPushButton* BitBtn1;       // OK

    void FormActivate();
    void BitBtn1Click();
    // F1 (no first key) or a letter opens the professional lookup.
    void edMedicoKeyDown(int tecla, const QString& texto);

    // dd.dd.dd.ddd-d and dd/dddd as the list shows the codes and competences.
    static QString MascaraCodigo(const QString& codigo);
    static QString MascaraCompetencia(const QString& competencia);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDados& dados_;
    TConsulta* consulta_ = nullptr;
};
