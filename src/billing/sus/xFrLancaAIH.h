// The AIH records of a SUS admission: the frame the attendance record shows on its tab
// "SUS - AIH". It lists the attendance's AIHs, fills a new one from the attendance, the
// patient, the bed and the company's parameters, checks every value as it is written and
// the whole record before it is posted, and imports the authorizer's file.
//
// Embedding: create it with its parent page, `new TFrLancaAIH(*Dados, pagina)`, put it in
// the page's layout, and call `CarregaAIH(codigocps)` each time the page is shown, with
// Dados.CPS1 standing on that attendance. Assign `AbreAtendimento` so that "Buscar pelo
// Nº da AIH" loads the attendance it finds.
#pragma once

#include <QDateTime>
#include <QFrame>
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

#include "billing/sus/xAIHCodigos.h"

class TDados;
class TConsultaCID;
class TConsultaMedicos;
class TConsultaProc;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QWidget;

namespace db {
class DataSet;
class DataSource;
class Field;
}  // namespace db

namespace ui {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class DBGrid;
}  // namespace ui

class TFrLancaAIH : public QFrame {
    Q_OBJECT
public:
    TFrLancaAIH(TDados& dados, QWidget* parent);
    ~TFrLancaAIH() override;

    // ---------------------------------------------------------------- public interface
    // Loads the AIHs of the attendance Dados.CPS1 stands on (`Codigocps` is its code).
    void CarregaAIH(int Codigocps);
    // Parameter ValidaNumAIH is "S": a new AIH's number may not be another's.
    bool ValidaAIH = false;

    void BotaoIncluirClick();
    void BotaoAlterarClick();
    void BotaoExcluirClick();
    void BotaoSalvarClick();
    void BotaoCancelarClick();
    void BotaoAuditoriaClick();
    void BotaoAvancarClick();
    void BotaoVoltarClick();
    // The CPF lookups of the requesting, responsible and authorizing professional.
    void SpeedButton12Click();
    void SpeedButton13Click();
    void SpeedButton14Click();
    // "Buscar pelo Nº da AIH".
    void BuscarAIHClick();
    // "Importar Autorizador".
    void BtImportaAIHClick();
    // "Mudar todos apresentação" and "Mudar tudo quando apresentação vazia".
    void MudarTodosClick();
    void MudarVaziosClick();
    // "Pesquisar CEP na Internet".
    void PesquisarCEPClick();

    // The host loads the attendance an AIH number search found (the attendance record's
    // loading); unassigned, the search only reports what it found.
    std::function<void(int codigocps)> AbreAtendimento;
    // The file the import reads; the file-open dialog unless a test replaces it.
    std::function<QString()> EscolheArquivo;

    // ---------------------------------------------------------------- datasets
    db::DataSet* CPSSUSAIH;
    db::DataSet* CPSSUSAIH_REGCIVIL;
    db::DataSet* AIHPROC;
    db::DataSet* Municipio;
    db::DataSet* Tratamento;
    db::DataSet* LeitoPac;
    db::DataSource* DSCPSSUSAIH;
    db::DataSource* DSREGCIVIL;
    db::DataSource* DSAIHPROC;
    db::DataSource* DSMunicipio;
    db::DataSource* DSTratamento;

    // ---------------------------------------------------------------- controls
    QWidget* PanelMenuAIH;
    QPushButton* BotaoIncluir;
    QPushButton* BotaoSalvar;
    QPushButton* BotaoCancelar;
    QPushButton* BotaoExcluir;
    QPushButton* BotaoAlterar;
    QPushButton* BotaoAuditoria;
    QPushButton* BotaoVoltar;
    QPushButton* BotaoAvancar;
    QTabWidget* PageControlIAH;
    QWidget* TabPaciente;          // "Dados do Paciente"
    QWidget* TabInternacao;        // "Identificação da Internação"
    QWidget* TabCidSecundario;     // "CID Secundário"
    QWidget* TabProcedimentos;     // "Procedimentos Realizados"
    QWidget* TabRegistroCivil;     // "Registro Civil"
    QLabel* LabelNumAIHs;          // "nº AIHs:" and the count
    QLabel* LabelNacionalidade;    // the nationality's name
    QLabel* LabelProcesso;         // "Processo:" and the running count
    QPushButton* BtBuscarAIH;      // "Buscar pelo Nº da AIH"
    QPushButton* BtBuscarAIH2;     // the same on "Procedimentos Realizados"
    QPushButton* BtImportaAIH;     // "Importar Autorizador"
    QProgressBar* ProgressBar1;
    QPushButton* BtPesquisarCEP;   // "Pesquisar CEP na Internet"
    QPushButton* BtMudarTodos;     // "Mudar todos apresentação"
    QPushButton* BtMudarVazios;    // "Mudar tudo quando apresentação vazia"
    QPushButton* SBMunicipio;      // the municipality lookup
    QPushButton* SBLogradouro;     // the street-type lookup
    QPushButton* SBProcSolic;      // requested procedure lookup
    QPushButton* SBProcRea;        // performed procedure lookup
    QPushButton* SBCidPrincipal;   // principal CID by the performed procedure
    QPushButton* SBCidCausas;      // associated-causes CID
    QPushButton* SBCidMorte;       // death CID
    QPushButton* SBCidLaqueadura;  // ligation CID
    QPushButton* SpeedButton12;    // CPF of the requesting professional
    QPushButton* SpeedButton13;    // CPF of the responsible professional
    QPushButton* SpeedButton14;    // CPF of the authorizing professional
    QPushButton* BtLimpaCidPrincipal;   // "Limpar CID Principal"
    QPushButton* BtLimpaCidCausas;      // "Limpar CID Causas Associadas"
    QPushButton* BtLimpaCidMorte;       // "Limpar CID Causa Morte"
    QPushButton* BtLimpaMetodo1;        // hint "Excluir"
    QPushButton* BtLimpaMetodo2;        // hint "Excluir"
    ui::DBEdit* EdNumAIH;
    ui::DBEdit* EdApresentacao;
    ui::DBEdit* EdMunicipio;
    ui::DBEdit* EdTratamento;
    ui::DBEdit* EdProcSolic;
    ui::DBEdit* EdProcRea;
    ui::DBEdit* EdCidPrincipal;
    ui::DBEdit* EdCidCausas;
    ui::DBEdit* EdCpfAutorizador;
    ui::DBEdit* EdCpfResponsavel;
    ui::DBEdit* EdMed1;
    ui::DBEdit* EdMed2;
    ui::DBEdit* EdQtFilhos;
    ui::DBComboBox* CBIdent;
    ui::DBComboBox* CBSexo;
    ui::DBComboBox* CBRacaCor;
    ui::DBComboBox* CBTipoDoc;
    ui::DBComboBox* CBInstrucao;
    ui::DBComboBox* CBMetodo1;
    ui::DBComboBox* CBMetodo2;
    ui::DBComboBox* CBAltoRisco;
    ui::DBComboBox* CBMudancaProc;
    ui::DBComboBox* CBModalidade;
    ui::DBComboBox* CBCarInt;
    ui::DBComboBox* CBVincPrev;
    ui::DBComboBox* CBClinica;
    ui::DBComboBox* CBMotCob;
    ui::DBComboBox* CBNeoSaida;
    ui::DBComboBox* CBNeoSaida2;
    QWidget* GrupoParto;                // " Parto "
    QWidget* PainelAltoRisco;           // the high-risk pregnancy box and its label
    QWidget* PainelPreNatal;            // the SISPRENATAL edit and its label
    QWidget* PainelCidLaqueadura;       // the ligation CID with its lookup
    QWidget* PainelMetodo2;             // the second contraceptive method with its clear button
    ui::DBGrid* GradeCidSecundario;
    ui::DBGrid* GradeProcedimentos;
    ui::DBGrid* GradeRegistroCivil;

    // ---------------------------------------------------------------- the rules
    // The attendance an AIH belongs to, as the rules read it.
    struct Atendimento {
        int codigocps = 0;
        int codigopac = 0;
        QDateTime dataFat, dataSaida, dataAutoriza;
        QString tipoAtend1, origem, tipoAltaTiss, grupoSus, principal, cid, responsavel, cpfMedico, solCremeb,
            ufCremebSol, confia;
        int ala = 0, leito = 0;
        QString sexo;   // the patient's sex the diagnosis rules read
    };
    // Dados.CPS1 (and the shared patient's sex) outside an import; the line's attendance
    // and sex during one.
    Atendimento AtendimentoAtual() const;

    // Shows the shown row's code lists, nationality and the obstetric controls.
    void MostraRegistro();
    // The label "nº AIHs:" from the table.
    void AtualizaContagem();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // creation (xFrLancaAIH.cpp, xFrLancaAIHTelas.cpp)
    void CriaDados();
    void CriaTelas();
    QWidget* CriaBarra();
    QWidget* CriaTabPaciente();
    QWidget* CriaTabInternacao();
    QWidget* CriaTabCidSecundario();
    QWidget* CriaTabProcedimentos();
    QWidget* CriaTabRegistroCivil();
    ui::DBEdit* edita(const char* campo, QWidget* dono);
    ui::DBComboBox* lista(const char* campo, const aih::ListaCodigos& codigos, QWidget* dono);
    void AtualizaBotoes();
    void TabMudou(int indice);

    // insertion defaults (xFrLancaAIHPadroes.cpp)
    void PreencheInclusao(const Atendimento& a);
    void PreenchePaciente(const Atendimento& a);
    void escreve(const char* campo, const QVariant& valor);

    // column checks (xFrLancaAIHValidacoes.cpp)
    void LigaValidacoes();
    void ValidaCNS(db::Field& f);
    void ValidaCID(db::Field& f, bool comProcedimento);
    void ProcSolicitadoMudou(db::Field& f);
    void CalculaCampos(db::DataSet& ds);
    void RecarregaMunicipios();

    // posting checks (xFrLancaAIHPostagem.cpp)
    void AntesDePostar(db::DataSet& ds);
    void DepoisDePostar(db::DataSet& ds);
    void PoeEmEdicao();
    bool Editando() const;

    // lookups (xFrLancaAIHConsultas.cpp)
    TConsultaCID& ConsultaCID();
    TConsultaProc& ConsultaProc();
    TConsultaMedicos& ConsultaMedicos();
    void BuscaMunicipio(bool fixaPaciente);
    void BuscaLogradouro();
    void BuscaTratamento();
    void BuscaProcedimento(const char* campo);
    void BuscaCID(const char* campo, bool porProcedimento);
    void BuscaCpfProfissional(const char* campo);
    void BuscaMedico(const char* campo, const QString& tecla);
    void Limpa(const char* campo);

    // presentation of the items (xFrLancaAIHApresentacao.cpp)
    void MudaApresentacao(bool soVazias);
    void AbreProcedimentos();

    // import (xFrLancaAIHImporta.cpp)
    void ImportaLinhas(const QStringList& linhas, const QString& apresentacao, int& contados);
    void RestauraAposImportacao();

    TDados& dados_;
    TConsultaCID* consultaCID_ = nullptr;
    TConsultaProc* consultaProc_ = nullptr;
    TConsultaMedicos* consultaMedicos_ = nullptr;
    // During an import: the line's attendance and sex, and what the frame switched off.
    std::optional<Atendimento> atendimentoImportado_;
    bool importando_ = false;
    // The beds occupied today by attendance, read once for a whole import: the day's
    // occupancy is the same for every line, and reading it per line grows with the stays.
    std::optional<QHash<int, QString>> leitosDoDia_;
    QString LeitoDeHoje(int codigocps);
    void LigaClassificacaoDiagnostico();
    QString cidCausasAPostar_;
};
