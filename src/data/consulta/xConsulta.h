// The lookup dialog through which every form picks one row of a code table: the caller
// writes the kind's keyword into Label3, calls one of the Show... methods, tests the
// result for 1 and reads the chosen row through a result property.
//
//   Consulta->TeclaInicial = "M";
//   Consulta->Label3->setText("Medicos");
//   if (Consulta->ShowMedicos() == 1)
//       medico = Consulta->A_Medicos();
//
// Results: 1 a row was chosen (OK, Enter, double click), 2 closed ("&Fim", Esc in the
// search box, the close box), 6 the include button (patients only). A property read on
// an empty list gives 0 or an empty text. The properties marked "closes" close the list
// after reading, so they are read once and last.
#pragma once

#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>

#include "data/consulta/xBuscaIncremental.h"
#include "data/consulta/xConsultaTipos.h"

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;

namespace db {
class DataSet;
class DataSource;
class Field;
}  // namespace db

namespace ui {
class DBGrid;
}

// The last registry action between forms: emptied by every activation of the lookup
// dialog, "Cad_CPSIncluir" after its include button; the patient registry writes
// "Cancelou" and "Gravou Registro".
extern QString UltimaAcaoCadastro;

class TConsulta : public QDialog {
    Q_OBJECT
public:
    explicit TConsulta(QWidget* parent = nullptr);
    ~TConsulta() override;

    // ------------------------------------------------------------ widgets
    QFrame* PanelTopo;
    QLineEdit* w_Busca;
    QCheckBox* w_BuscaParcial;
    QLabel* LabelBuscaParcial;
    QCheckBox* CheckBox1;        // "Só Ativo"
    QLabel* Label7;
    ui::DBGrid* DBGrid1;
    db::DataSource* DataSource;
    QPushButton* BitBtn1;        // "&Ok"
    QPushButton* BitBtn2;        // "&Fim"
    QPushButton* btnIncluir;
    QLabel* Label3;              // the mode keyword (hidden)
    QLabel* Label6;              // the sector of the equipment kind (hidden)
    QFrame* pnKit;
    QSpinBox* edKit;             // quantity of a kit
    QFrame* pnLanca;
    QLineEdit* meLanca;          // posting date of a kit, dd/mm/yyyy
    QLineEdit* edMedico;
    QLabel* Label5;
    QCheckBox* cbIrParaTela;
    db::DataSet* Query1;
    db::DataSet* Query2;         // patients, editable in the grid
    db::DataSet* ConsultaKit;
    QTimer* Timer1;

    // ------------------------------------------------------------ caller's fields
    QString TeclaInicial;
    // The row the list opens on for the next showing: the one whose `campo` holds `valor`
    // (the caller's current professional or product); forgotten when the dialog closes.
    void PreparaCodigoInicial(const QString& campo, const QVariant& valor);
    QString CodigoAMB;           // procedure of the CID-by-procedure kind
    QString x_CodigoAMB;         // procedure of the second mnemonic kind
    QString CodAMBGrupo;         // procedure of the SUS group kind
    bool ExibirCPFMedico = false;
    bool Incluir = false;        // set by the dialog: the include button was pressed
    // The widget that receives the include button's keystrokes (Ctrl+P, Ctrl+N) after the
    // dialog closed; the widget that had the focus when the dialog was shown when unset.
    QPointer<QWidget> Chamador;


    // ------------------------------------------------------------ entries
    int ShowModalParts();
    int ShowAlimento();
    int ShowPlano();
    int ShowTecnico();
    int ShowUnidadeNegocio();
    int ShowUnidadeMedidas();
    int ShowGrauParticipacao();
    int ShowPatrim();
    int ShowGlosa();
    int ShowGlosaTiss();
    int ShowProcedimento();
    int ShowMNM();
    int ShowMNM2();
    int ShowCBOSUS();
    int ShowLaudoPadrao();
    double ShowPaciente();
    double ShowDiagnosticoEnf();
    int ShowUsuario();
    qint16 ShowMatMed();
    qint16 ShowMatMed2();
    int ShowDaih210();
    int ShowDispositivo();
    int ShowMatColeta();
    int ShowConvenio();
    qint16 ShowMedicos();
    qint16 ShowXMedicos();
    qint16 ShowEspecialidade();
    qint16 ShowSolucoes();
    qint16 ShowEspecialidadeMed();
    int ShowClinica();
    qint16 ShowGrupoSUS();
    qint16 ShowGrupoSUS2();
    qint16 ShowEspecialSUS();
    qint16 ShowAtendimentoSUS();
    qint16 ShowFEtariaSUS();
    qint16 ShowKits();
    qint16 ShowKits1();
    qint16 ShowBras();
    qint16 ShowTipoConselho();
    qint16 ShowTratamento();
    int ShowTabelaHon();
    int ShowCid10();
    int ShowCidHomem();
    int ShowCidMulher();
    int ShowCid10Proc();
    int ShowMedicoSol();
    int ShowListaContatos();
    qint16 ShowTipoLogradouro();
    qint16 ShowLocalizarIBGEMun();
    // Shows the dialog with what the caller or the previous use prepared (the kinds the
    // callers open without a method: "MatMedConvenio", "MatMed").
    int Mostra();

    // ------------------------------------------------------------ result properties
    int A_Medicos() { return inteiro("A_MEDICOS"); }
    int X_Medicos() { return inteiro("A_MEDICOS"); }
    int CodigoServ();
    void setCodigoServ(int codigo);
    int CodigoConv() { return inteiro("CONVENIO", true); }
    QString Especialidade() { return texto("CODESP"); }
    QString Solucoes() { return texto("INDICE"); }
    QString Clinica() { return texto("CNPJ"); }
    QString ListaContato() { return {}; }
    void setListaContato(const QString& nome) { posiciona("NOME", nome); }
    QString CID10() { return texto("CID10"); }
    void setCID10(const QString& v) { posiciona("CID10", v); }
    QString CID10H() { return texto("CID10"); }
    void setCID10H(const QString& v) { posiciona("CID10", v); }
    QString CID10M() { return texto("CID10"); }
    void setCID10M(const QString& v) { posiciona("CID10", v); }
    QString CID10Proc() { return texto("CID10"); }
    void setCID10Proc(const QString& v) { posiciona("CID10", v); }
    QString SIMPRO() { return texto("CD_SIMPRO"); }
    void setSIMPRO(const QString& v) { posiciona("CD_SIMPRO", v); }
    // The events kind lists INDICE and NOME: the chosen event is its INDICE.
    QString EVENTO() { return texto("INDICE"); }
    void setEVENTO(const QString& v) { posiciona("INDICE", v); }
    int DiagnosticoEnf() { return inteiro("ID_GRUPO", true); }
    // The SUS table kinds list CODIGO and DESCRICAO; the group kind also GRUPO.
    QString GrupoSUS() { return texto("GRUPO"); }
    QString GrupoSUS2() { return texto("CODIGO"); }
    QString EspecialSUS() { return texto("CODIGO"); }
    QString TipoLogradouro() { return texto("LOGR_CODIGO"); }
    QString AtendimentoSUS() { return texto("CODIGO"); }
    QString FEtariaSUS() { return texto("CODIGO"); }
    QString MedicoSol() { return texto("CRM"); }
    void setMedicoSol(const QString& v) { posiciona("CRM", v); }
    QString UfMedicoSol() { return texto("UF"); }
    QString ConselhoMedicoSol() { return CodigoConselho(texto("TIPOCONSELHO")); }
    QString CodSus();
    void setCodSus(const QString& codigo);
    int CodigoMM() { return inteiro("CODIGOMM"); }
    int UNIDADE_MEDIDAMM() { return inteiro("ID_TISS60"); }
    int CodigoMM2() { return inteiro("CODIGOMM"); }
    int Tratamento() { return inteiro("TRATAMENTO"); }
    int TabelaHon() { return inteiro("NUMERO"); }
    double CodigoPacNo();
    int CodigoAlimento() { return inteiro("CODIGO", true); }
    int CodigoPlano() { return inteiro("CODIGO", true); }
    int CodigoUsuario() { return inteiro("CODIGO"); }   // the user kind
    int CodigoTecnico() { return inteiro("FORNECEDOR", true); }
    int UnidadeNegocio() { return inteiro("CODIGO", true); }
    int GrauParticipacao() { return inteiro("CODIGO", true); }
    int CodigoPatrim() { return inteiro("PRODUTO", true); }
    int CodigoGlosa() { return inteiro("DEPARA_TISS", true); }
    int ala() { return inteiro("A_ALA", true); }
    int NotaDebito() { return inteiro("ID", true); }
    int CodigoGlosaTiss() { return inteiro("CODIGO", true); }
    QString CodigoProcedimento() { return texto("CBHPM04", true); }
    QString mnm() { return texto("MNM", true); }
    QString mnm2() { return texto("MNM", true); }
    int CBOSUS() { return inteiro("CODIGO"); }
    // The occupation code as stored: six digits, its leading zeros kept.
    QString CodigoCBOSUS() { return texto("CODIGO"); }
    QString LaudoPadrao() { return texto("LAUDO", true); }
    int CodigoUser() { return inteiro("CODIGO", true); }
    int CodigoPl() { return inteiro("CODTISS", true); }
    int Pacote() { return inteiro("PACOTE"); }
    int Pacote1() { return inteiro("A_PACOTE"); }
    QString BrasIndice() { return texto("ITEM"); }
    QString TipoConselho() { return texto("CODIGO"); }
    QString MN_IBGE() { return texto("MN_IBGE"); }
    QString LocalizarIBGEMun() { return texto("MUNCOD"); }
    int Dispositivo() { return inteiro("INDICE"); }
    int MatColeta() { return inteiro("INDICE"); }

    // The council code the attendance stores for a council name ("CRM" "1" ... "CRBM"
    // "37"); empty for any other name.
    static QString CodigoConselho(const QString& conselho);

    // ------------------------------------------------------------ search (also driven by tests)
    TBuscaIncremental Busca;
    // One tick of the search timer.
    void Timer1Timer();
    // Runs the kind's search now with the box's text.
    void Pesquisa();
    // A click on the title of a grid column.
    void OrdenaPorColuna(int coluna);
    // The kind whose list the dialog shows now (null for an unknown keyword).
    const TipoConsulta* tipoAtual() const { return tipo_; }
    // The dataset the grid shows.
    db::DataSet* listaMostrada() const;

    // Buttons.
    void BitBtn1Click();
    void BitBtn2Click();
    void btnIncluirClick();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    void montaTela();
    void montaQuery2();
    void FormActivate();
    void aoFechar();

    // Preparation of a kind: columns, statement, caption.
    int mostraMembro(const char* metodo);
    void preparaTipo(const TipoConsulta& tipo, bool generico);
    void opcoesGrade(bool edicao);
    void limpaColunas();
    void colunas(const std::vector<ColunaConsulta>& colunas);
    void montaLista(const TipoConsulta& tipo, const QString& filtro, const QString& ordem);
    void abreLista(db::DataSet& lista);
    QString filtroAbertura(const TipoConsulta& tipo) const;
    QString filtroBusca(const TipoConsulta& tipo, const TermoBusca& termo) const;
    void aplicaAtivacao();
    QVariant valorParametro(const QString& nome) const;
    db::DataSet& datasetDe(ListaConsulta lista) const;
    const TipoConsulta* tipoEspecialidadesDoProfissional() const;

    // Keys of the search box and of the grid.
    void teclaBusca(QKeyEvent* event, bool& consumida);
    void moveLinha(int passo);
    bool linhaInativa(int linha);

    // Result properties.
    db::Field* campo(const QString& nome, bool fecha);
    int inteiro(const QString& nome, bool fecha = false);
    QString texto(const QString& nome, bool fecha = false);
    void posiciona(const QString& campo, const QVariant& valor);
    QString campoInicial_;
    QVariant valorInicial_;
    void fechaSeLido(bool fecha, db::DataSet& lista);

    const TipoConsulta* tipo_ = nullptr;
    ListaConsulta listaAtual_ = ListaConsulta::Query1;
    QString ordemAtual_;
    QString direcaoAtual_;
    TermoBusca termo_;
    bool buscando_ = false;
    QString filtroAtual_;
    bool caixaAlta_ = false;
    QPointer<QWidget> focoAnterior_;
    QHash<qint64, bool> kitsInativos_;
};

// The process-wide dialog, created by the start-up (CriaConsulta) and by callers that
// find it missing; cleared when it is destroyed.
extern TConsulta* Consulta;
TConsulta* CriaConsulta(QWidget* parent = nullptr);
void DestroiConsulta();

// Opening the patient registry for a new patient belongs to the registry; when it
// assigns this, the include button calls it (after the dialog closed) in place of the
// keystrokes.
std::function<void()>& IncluiPacienteConsulta();
