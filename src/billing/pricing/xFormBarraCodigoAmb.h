// "Lançar procedimento por Código de Barra": collects the procedures a bar-code reader types
// (SUS group in the first two characters, the catalogue code in the next eight), one fixed-
// column line per procedure found; the caller posts them into the outpatient account on OK.
// Made once by the attendance record and reused.
#pragma once

#include <QDialog>
#include <QVariant>

class TDados;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db {
class DataSet;
}

class TFormBarraCodigoAmb : public QDialog {
    Q_OBJECT
public:
    TFormBarraCodigoAmb(TDados& dados, QWidget* dono);

    db::DataSet* IBQServicos;
    QLineEdit* EditCodBarra;
    QPlainTextEdit* MemoProc;
    QPushButton* bbIncluir;   // "Incluir Itens"
    QPushButton* bbFechar;    // "Fechar"
    int TabelaProc = 0;

    int ShowModalParts();
    // The catalogue key of the last procedure found (null before any).
    QVariant CodigoServ() const { return codigoServ_; }
    void setCodigoServ(const QVariant&) {}
    QStringList Linhas() const;

    void FormActivate();
    void EditCodBarraChange();
    void EditCodBarraExit();
    void bbFecharClick();

    // The procedure's code as the lines carry it: group and code, the code alone without a
    // group, nothing without a code.
    static QString CodigoProcedimento(const QString& grupoSus, const QString& codAmb);
    static QString LinhaProcedimento(int codigoServ, const QString& codigoProcedimento, const QString& nome);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void procura();

    TDados& dados_;
    QVariant codigoServ_;
};
