// "Seleção de Exames de Intercorrência": the period, plan, ward and procedure-code ranges
// of the intercurrence exam items that the exam list prints. One dialog for the run.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

// What the list receives: its query's six values in order, the ward range its detail
// band reads, and the texts of its labels.
struct SelecaoListaExames {
    QDateTime inicio, fim;
    QString convenio1, convenio2;
    QString codigo1, codigo2;
    QString ala1, ala2;
    QString w_DataInicial, w_DataFinal, w_Conta1, w_Conta2;
};
// The intercurrence exam list (TListaExames), previewed over `dono`; assigned by the
// statements' library. Unassigned, "&Tela" stays off.
std::function<void(QWidget* dono, const SelecaoListaExames& selecao)>& ListaExamesIntercorrencia();

// The code range of a main exam group (0 "Laboratório", 1 "Radiologia", 2 "Ultrasonografia",
// 3 "Tomografia"); the SUS table's ranges when the "De" plan code is "1".
QPair<QString, QString> FaixaGrupoPrincipal(int grupo, bool tabelaSUS);
// The procedure range compared by the list: ten-digit codes by their last eight digits.
QPair<QString, QString> FaixaProcedimentos(const QString& de, const QString& ate);

class TFiltroExames : public QDialog {
    Q_OBJECT
public:
    explicit TFiltroExames(QWidget* parent = nullptr);
    ~TFiltroExames() override;

    // The main window's entry: the dialog of the run, created on first use, modal.
    static void Opcao24Click(QWidget* dono);
    static TFiltroExames* Instancia();

    void w_IntervaloChange();
    void GruposPrincipaisClick(int grupo);
    void DezDigitosClick();
    void BotaoTelaClick();
    // The code fields' texts without their separators.
    QString CodigoDe() const;
    QString CodigoAte() const;

    QDateEdit* w_Data1;
    QDateEdit* w_Data2;
    QComboBox* w_Intervalo;
    QComboBox* w_Ala1;
    QComboBox* w_Ala2;
    QLineEdit* w_Convenio1;
    QLineEdit* w_Convenio2;
    QComboBox* w_NomeConvenio1;
    QComboBox* w_NomeConvenio2;
    QButtonGroup* GruposPrincipais;   // " Grupos Principais "
    QLineEdit* w_CodAmb1;
    QLineEdit* w_CodAmb2;
    QCheckBox* DezDigitos;            // "10 Digitos"
    QCheckBox* Todos;                 // "Todos", read by nothing
    QPushButton* BotaoTela;
    QPushButton* BotaoImpressora;
    QPushButton* BotaoFechar;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void keyPressEvent(QKeyEvent* evento) override;

private:
    void carregaListas();
    void w_ConvenioExit(QLineEdit* codigo, QComboBox* nome);
    void w_ConvenioF1(QLineEdit* codigo, QComboBox* nome);
};
