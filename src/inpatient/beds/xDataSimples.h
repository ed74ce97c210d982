// "Data": the period dialog of two reports chosen by its caption. With "Pactuação" it
// runs the weekly quota report (of the procedure catalogue's library, through the hook
// below); with any other caption the patient-day census, for a range of health plans.
#pragma once

#include <QDate>
#include <QDialog>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TListaPacienteDia;

// The weekly quota report on the two dates, printed (true) or previewed. Assigned by the
// library of that report in its installer; unassigned, "Pactuação" prints nothing.
std::function<void(QWidget* dono, const QDate& inicio, const QDate& fim, bool imprimir)>& RelatorioPactuacao();

class TDataSimples : public QDialog {
    Q_OBJECT
public:
    explicit TDataSimples(QWidget* parent = nullptr);
    ~TDataSimples() override;

    QDateEdit *w_Data1, *w_Data2;        // " Intervalo de Data "
    QComboBox* w_Intervalo;              // "Hoje", "Ontem", ...
    QLineEdit *w_Convenio1, *w_Convenio2;    // " Convênio " codes
    QComboBox *w_NomeConvenio1, *w_NomeConvenio2;
    QCheckBox *w_Resumo, *w_PacDia;      // "Resumo", "Pac. Dia"
    QPushButton *BotaoTela, *BotaoImpressora, *BotaoFechar;

    std::unique_ptr<TListaPacienteDia> Lista;   // made on first use

    void w_IntervaloChange();
    void w_ConvenioExit(QLineEdit* codigo, QComboBox* nome);
    void w_NomeConvenioChange(QLineEdit* codigo, QComboBox* nome);
    void w_ConvenioF1(QLineEdit* codigo, QComboBox* nome);
    // "&Tela" (false) and "&Impressora" (true).
    void Executa(bool imprimir);

    // For tests: lays the census out without showing it.
    bool somentePreparar = false;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void carregaConvenios();
};
