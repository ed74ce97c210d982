// "Dados da Prescrição Médica": the review of one part of a finished prescription before it
// becomes a product request. It shows the prescription, its attendance, the part's kit lines
// with the selected kit's contents and the prescription's solutions, and asks for the cost
// centre that receives the issue, proposing the cost centre of the inpatient's bed now.
#pragma once

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QWidget;

namespace db {
class DataSet;
class DataSource;
}  // namespace db

namespace ui {
class DBGrid;
}

class TMostraPrescricao : public QDialog {
    Q_OBJECT
public:
    explicit TMostraPrescricao(QWidget* parent = nullptr);
    ~TMostraPrescricao() override;

    // Shows part `parcela` of prescription `prescricao` modally: the cost centre chosen,
    // 0 when cancelled. The lists are closed again afterwards.
    int Revisa(int prescricao, int parcela);
    // The cost centre of the drop-down; 0 when none is chosen.
    int CentroDeCusto() const;
    void ContinuarClick();   // "&Continuar Dispensando"

    db::DataSet* Prescricao;
    db::DataSet* NotaMed2;
    db::DataSet* Pacote2;
    db::DataSet* NotaMed12;
    db::DataSet* CPS1;
    db::DataSet* Inter2;
    db::DataSource* xPrescricao;
    db::DataSource* xNotaMed2;
    db::DataSource* xPacote2;
    db::DataSource* xNotaMed12;

    QLabel* LabelData;
    QLabel* LabelTratamento;
    QComboBox* ComboTratamento;
    QComboBox* ComboCCusto;        // "Saida para Centro de Custos"
    QWidget* GrupoProntuario;      // " Prontuário "
    QLabel* LabelAtendimento;
    QLabel* LabelAdmissao;
    QLabel* LabelHora;
    QLabel* LabelResponsavel;
    QLabel* LabelCid;
    QLabel* LabelPrincipal;
    QLabel* LabelConvenio;
    QLabel* LabelPaciente;
    ui::DBGrid* GradeItens;        // "Solicitação de Itens por Kits via Prescrição Médica"
    ui::DBGrid* GradeConteudo;     // "Itens que compoe o Kit Selecionado"
    ui::DBGrid* GradeSolucoes;     // "Soluções para Venoclises"
    QWidget* PainelBotoes;
    QPushButton* BotaoContinuar;
    QPushButton* BotaoCancelar;

    QString xSaidaComTratamento;   // the parameter SaidaComTratamento, read once

private:
    void Ativa();
    void CarregaAtendimento(int codigocps);
    void CarregaTratamentos(int codigocps);
    void ProporCentroDoLeito(int codigocps);
    void Fecha();
};
