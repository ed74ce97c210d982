/*
 * Builds the one window of the attendance record and answers for opening, reaching and destroying
 * it. Abre makes the window at the first call and reuses it afterwards; a close request is
 * ignored, so Destroi is what removes it. The constructor works in layers: datasets and sources,
 * the screen bound to them, actions and menus, the signal wiring, then the account pages and the
 * prints. Most header boxes work on CPS1, shared through Dados, so an edit here changes the shared
 * record. Parts supplied by other modules come in through hooks, and a page whose hook is missing
 * is disabled.
 */
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/xBancoImagensQuadro.h"
#include "consultation/documents/xEscRevisao.h"
#include "core/xRotinasNavegacao.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/DBText.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/FlowLayout.h"
#include "platform/ui/ScrollBody.h"
#include "platform/ui/TabBarBelow.h"
#include "reception/record/xCadCPSComponentes.h"
#include "reception/record/xCompostoCPS.h"
#include "reception/record/xGanchosCadCPS.h"
#include "reception/record/xGradeListaCPS.h"

// The one open window, or null. Abre sets it before FormCreate runs, so code called from there can
// already reach the window; Destroi clears it before deleting, and the destructor clears it when
// the window goes some other way.
TCad_CPS* Cad_CPS = nullptr;

bool PodeLancarContaInternamento = false;
bool BloqueiaClassificacaoFatura = false;
bool PodeModificarContasFechadas = false;
bool PodeGuiaPendenteNormal = false;
bool PrimeiraAtivacao = false;
QString SituacaoAoEditar;
QString OrigemAtendimento;

// Takes the code off a list entry: "3 - Transferência" gives "3", "A-Aguda" gives "A". The cut is
// at the first hyphen, so later hyphens in the description do not matter. An entry without one
// comes back whole, trimmed, and an empty entry gives an empty text.
QString CodigoDaLista(const QString& entrada)
{
    const int hifen = entrada.indexOf(u'-');
    return (hifen < 0 ? entrada : entrada.left(hifen)).trimmed();
}

namespace {

// Makes a dataset on the Fatura connection and its transaction, owned by `dono`, and leaves it
// closed. Dados must exist already. With a master source the query's parameters come from the
// master's current record, as :CODIGOCPS of CPSOBS does from CPS1; without one, whoever opens the
// dataset has to bind them.
db::DataSet* novo(QObject* dono, const char* nome, const QStringList& linhas, db::DataSource* mestre = nullptr)
{
    auto* d = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, dono);
    d->setObjectName(QString::fromLatin1(nome));
    d->sql().setLines(linhas);
    if (mestre)
        d->setMasterSource(mestre);
    return d;
}

// Names the source after its dataset with an x in front, Exames giving xExames, so the dataset
// must have its name before this runs.
db::DataSource* fonte(QObject* dono, db::DataSet* d)
{
    auto* f = new db::DataSource(d, dono);
    f->setObjectName(QStringLiteral("x") + d->objectName());
    return f;
}

using cadcps::botao;
using cadcps::nomeado;

// Returns an empty page that already has a vertical layout, so the builders can call
// layout()->addWidget on it without a check. The tab takes its place by the order of the calls.
QWidget* pagina(QTabWidget* dono, const char* nome, const QString& titulo)
{
    auto* p = nomeado(new QWidget(dono), nome);
    p->setLayout(new QVBoxLayout);
    dono->addTab(p, titulo);
    return p;
}

// A page control inside a page, filling it. It asks for the room of the page shown, not
// that of its tallest page: a tall page hidden behind its tab would push what lies under
// the control (the record's item commands among them) out of sight.
QTabWidget* abasInternas(QWidget* pagina, const char* nome)
{
    auto* abas = nomeado(new QTabWidget(pagina), nome);
    pagina->layout()->addWidget(abas);
    ui::sizeToCurrentPage(abas);
    return abas;
}

// Qt selects the first entry as soon as an empty combo box is filled; index -1 undoes that, so an
// untouched box shows no value instead of one the user did not choose. Entries that carry a code
// put it before the first hyphen, the form CodigoDaLista reads.
QComboBox* lista(QWidget* pai, QLayout* l, const char* nome, const QStringList& itens = {})
{
    auto* c = nomeado(new QComboBox(pai), nome);
    c->addItems(itens);
    c->setCurrentIndex(-1);
    l->addWidget(c);
    return c;
}

}  // namespace

// These static members let the rest of the program work with the record through
// RegistroAtendimento, without knowing TCad_CPS or its widgets.
RegistroAtendimento& RegistroAtendimento::Abre(QMdiArea& area, Abridor abridor)
{
    return TCad_CPS::Abre(area, abridor);
}

// Null while no window is open, so the caller has to test it; unlike Abre, this does not create
// one.
RegistroAtendimento* RegistroAtendimento::Aberto()
{
    return Cad_CPS;
}

void RegistroAtendimento::Destroi()
{
    TCad_CPS::Destroi();
}

// Opens the record or gives back the one already open; no second window is made while Cad_CPS is
// set. The reference is good until the window is destroyed. For an opening from the agenda the
// last block is skipped, so an existing window keeps its page and is not brought to the front
// here.
TCad_CPS& TCad_CPS::Abre(QMdiArea& area, Abridor abridor)
{
    if (!Cad_CPS) {
        auto* form = new TCad_CPS;
        QMdiSubWindow* j = area.addSubWindow(form, Qt::SubWindow | Qt::FramelessWindowHint);
        j->setObjectName(QStringLiteral("Cad_CPS"));
        j->setWindowTitle(form->windowTitle());
        // The subwindow must outlive a close, because Cad_CPS and janela_ go on pointing to it
        // until Destroi.
        j->setAttribute(Qt::WA_DeleteOnClose, false);
        // Both pointers are set before FormCreate, so that what it calls finds them. The
        // activation signal is connected after it, so the handler below cannot run FormActivate on
        // a form that FormCreate has not finished.
        form->priv->janela_ = j;
        Cad_CPS = form;
        form->FormCreate();
        // The area reports the activation of whichever subwindow comes forward, and null when none
        // is active, so the handler compares before acting. The form is the context object: the
        // connection goes away with it.
        ui::connect(&area, &QMdiArea::subWindowActivated, form, [form](QMdiSubWindow* ativa) {
            if (ativa && ativa == form->priv->janela_)
                form->FormActivate();
        });
        j->showMaximized();
        // A window that is already active would bring no further signal from setActiveSubWindow,
        // so FormActivate is called directly; in the other case the signal calls it.
        if (area.activeSubWindow() == j)
            form->FormActivate();
        else
            area.setActiveSubWindow(j);
    }
    // Other openers expect the record in front and on its first page, whatever page was left open
    // the last time. This also holds for a window just created above.
    if (abridor != Abridor::Agenda) {
        Cad_CPS->PageControl1->setCurrentWidget(Cad_CPS->priv->Tela1);
        Cad_CPS->priv->janela_->showMaximized();
        area.setActiveSubWindow(Cad_CPS->priv->janela_);
    }
    return *Cad_CPS;
}

QMdiSubWindow* TCad_CPS::janela() const
{
    return priv->janela_;
}

// Only the exact text "S" turns it on; an empty or lower-case value counts as no.
bool TCad_CPS::UsaFichaPostoSaude() const
{
    return priv->xFichaPostoSaude == QLatin1String("S");
}

// Does nothing when no window is open. The global is cleared first, so that code running during
// the deletion finds no record instead of one half destroyed, and the destructor then has nothing
// left to clear.
void TCad_CPS::Destroi()
{
    if (!Cad_CPS)
        return;
    TCad_CPS* form = Cad_CPS;
    Cad_CPS = nullptr;
    // The subwindow owns the form as its child widget, so one delete takes both; deleting the form
    // as well would free it twice. A form without a subwindow is deleted by itself.
    if (QMdiSubWindow* j = form->priv->janela_) {
        form->priv->janela_ = nullptr;
        delete j;   // takes the form with it
    } else {
        delete form;
    }
}

// The order of the calls is a chain of needs: the screen binds its widgets to the sources of
// criaDataSets, the wiring connects widgets, actions and menus made before it, and the account
// side adds to pages, menus and actions that must be there. A new step belongs after whatever it
// uses. The header's change handlers wait for ligaEventos, when the widgets of the screen exist.
TCad_CPS::TCad_CPS(QWidget* parent) : RegistroAtendimento(parent), priv(std::make_unique<Private>())
{
    setObjectName(QStringLiteral("Cad_CPS"));
    setWindowTitle(QStringLiteral("Comprovante de Prestação de Serviço  (CPS)"));
    criaDataSets();
    criaTela();
    criaCamposDoRegistro();
    criaInternamento();
    criaCopiaANS();
    criaPequenos();
    criaAcoes();
    criaMenus();
    criaMenuAtendimento();
    ligaEventos();
    ligaTeclas();
    ligaExclusao();
    ligaGravacao();
    // The account side fills the pages, menus and actions made above; its item grids keep
    // Enter for their own walk along the row, so the form's key preview stays off them.
    criaPaginasConta();
    ligaRecibos();
    ligaPaginasConta();
    ligaExamesAtalhos();
    // After the account side, whose label entries share the record's label submenu.
    criaMenusEtiquetas();
    criaMenusFichas();
    criaMenusExames();
    criaMenusModelos();
    criaMenusConta();
    criaImpressosProntuario();
    criaMenuConta();
    criaImpressosInternamento();
    criaPastaProntuario();
    criaProntuarioGeral();
    criaImpressosOutros();
    criaVisao();
    Composto(priv->Relatorios3);
    Composto(priv->Relatorios4);
}

// The comparison keeps a form that is not the current one from clearing the global. Detaching
// xCPS1 matters because its handlers capture this window: a change in CPS1, which lives on in
// Dados, would otherwise call into a window being taken apart.
TCad_CPS::~TCad_CPS()
{
    if (Cad_CPS == this)
        Cad_CPS = nullptr;
    // The shared datasets outlive the window: their handlers must not reach it.
    priv->xCPS1->setDataSet(nullptr);
}

// Works with two kinds of datasets. Those of Dados outlive the window and just get a source of its
// own here; the ones made further down have the window as their parent and go with it. None is
// opened here. Object names do not always match the members: priv->xCPS1 is named DataSource,
// which matters to code that searches by name.
void TCad_CPS::criaDataSets()
{
    TDados& d = *Dados;
    auto comum = [this](db::DataSet* ds, const char* nome) {
        auto* f = new db::DataSource(ds, this);
        f->setObjectName(QString::fromLatin1(nome));
        return f;
    };
    priv->xCPS1 = comum(d.CPS1, "DataSource");
    xCPS2 = comum(d.CPS2, "xCPS2");
    xCPS3 = comum(d.CPS3, "xCPS3");
    priv->xCPS5 = comum(d.CPS5, "xCPS5");
    xInter2 = comum(d.Inter2, "xInter2");
    xInter31 = comum(d.Inter3, "xInter31");
    xInter32 = comum(d.Inter32, "xInter32");
    // CPSControle gets two sources. The current record belongs to the dataset, so widgets on
    // either source show the same row.
    xCPSControle = comum(d.CPSControle, "xCPSControle");
    priv->DataSource2 = comum(d.CPSControle, "DataSource2");
    xCPSAutSol = comum(d.CPSAutSol, "xCPSAutSol");
    priv->xCPSNUT = comum(d.CPSNUT, "xCPSNUT");
    priv->xCPSProntuario = comum(d.CPSProntuario, "xCPSProntuario");
    priv->DataSource1 = comum(d.CPSTOTAL, "DataSource1");
    priv->xConvPlano = comum(d.ConvPlano, "xConvPlano");
    priv->xCPSPesquisa = comum(d.CPSPesquisa, "xCPSPesquisa");

    // Follows the header, whose source supplies :CODIGOCPS. The update table and its key tell the
    // dataset where to write; with CODIGOCPS as the key, a write finds the note by its attendance.
    priv->CPSOBS = novo(this, "CPSOBS", {"SELECT * FROM CPSOBS", "WHERE CODIGOCPS = :CODIGOCPS"}, priv->xCPS1);
    priv->CPSOBS->setUpdateTable(QStringLiteral("CPSOBS"), QStringLiteral("CODIGOCPS"));
    // The join adds the professional's name, which comes from MEDICOS; naming the table
    // ESCALAMEDICA and its key INDICE keeps the writes on the scale's own row. A new row takes its
    // INDICE from the generator. The newest date comes first, with INDICE deciding between equal
    // dates.
    priv->EscalaMedica = novo(this, "EscalaMedica",
                        {"SELECT E.*, M.A_NOME FROM ESCALAMEDICA E", "LEFT JOIN MEDICOS M ON (M.A_MEDICOS = E.A_MEDICOS)",
                         "WHERE E.CODIGOCPS = :CODIGOCPS", "ORDER BY E.DATA DESC, E.INDICE DESC"},
                        priv->xCPS1);
    priv->EscalaMedica->setUpdateTable(QStringLiteral("ESCALAMEDICA"), QStringLiteral("INDICE"));
    priv->EscalaMedica->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_ESCALAMEDICA"));
    // There is no master here, so CODIGOINT must be bound before opening. The rows run from the
    // newest back by date, hour and then INTER4NO, so two with the same date and hour still come
    // in a fixed order. The three joined names are for display; writes go to INTER4.
    priv->Inter4K = novo(this, "Inter4K",
                   {"SELECT I.*, A.A_NOME AS NOMEALA, L.A_NOME AS NOMELEITO, M.A_NOME AS NOMEMEDICO FROM INTER4 I",
                    "LEFT JOIN ALAS A ON (A.A_ALA = I.A_ALA) LEFT JOIN LEITOS L ON (L.LEITO = I.LEITO) "
                    "LEFT JOIN MEDICOS M ON (M.A_MEDICOS = I.A_MEDICOS)",
                    "WHERE I.CODIGOINT = :CODIGOINT", "ORDER BY I.DATA DESC, I.HORA DESC, I.INTER4NO DESC"});
    priv->Inter4K->setUpdateTable(QStringLiteral("INTER4"), QStringLiteral("INTER4NO"));
    priv->Inter4K->setGeneratorField(QStringLiteral("INTER4NO"), QStringLiteral("GEN_INTER4"));
    // The group is a property of the question, reached through the inner join, so a row without a
    // matching question is not listed. Both parameters have to be bound, as there is no master.
    priv->Prontuario = novo(this, "Prontuario",
                      {"SELECT P.* FROM PRONTUARIO P", "INNER JOIN PRONTUARIO_PERGUNTA Q ON (Q.ID = P.ID_PERGUNTA)",
                       "WHERE Q.GRUPO = :GRUPO AND P.CODIGOCPS = :CODIGOCPS"});
    priv->Exames = novo(this, "Exames", {"SELECT *", "FROM EXAMES_SOLICITACAO(:INICIO, :FIM) WHERE CODIGOPLA = 2"});
    // Lists the specialties of the header's responsible professional, :MEDRESP coming from CPS1
    // through the master source. The code is trimmed both in the join and in the result, so
    // padding in ESPECIALIDADE does not keep it from matching the value w_Especialidade stores.
    priv->EspMed = novo(this, "EspMed",
                  {"SELECT D.*, E.NOME, TRIM(E.CODESP) AS CODESP FROM DEFPROF1 D",
                   "LEFT JOIN ESPECIALIDADE E ON (TRIM(E.CODESP) = D.ESPECIALIDADE)", "WHERE D.A_MEDICOS = :MEDRESP",
                   "ORDER BY E.NOME"},
                  priv->xCPS1);
    priv->OrigemPac = novo(this, "OrigemPac", {"SELECT * FROM ORIGEMPAC", "ORDER BY DESCRICAO"});
    priv->Medicos = novo(this, "Medicos", {"SELECT A_MEDICOS, A_NOME FROM MEDICOS", "ORDER BY A_NOME"});
    priv->AtendAnterior = novo(this, "AtendAnterior",
                         {"SELECT C.A_DATAFAT, C.A_CID, C.CODIGOCPS, C.ATENDIMENTO, C.EXAME, C.ANTECEDENTE, C.RESULTADO, "
                          "C.DIAGNOSTICO, C.TRATAMENTO, M.A_NOME AS MEDICO FROM CPS1 C",
                          "LEFT JOIN MEDICOS M ON (M.A_MEDICOS = C.MEDRESP)", "WHERE C.CODIGOCPS = :CODIGOCPS"});
    priv->CPS6 = novo(this, "CPS6",
                {"SELECT CPS6.*, SERVICOS.A_NOME FROM CPS6", "LEFT JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPS6.CODIGOSERV)",
                 "WHERE CPS6.CODIGOCPS6 = :CODIGOCPS", "ORDER BY CPS6.SEQUENCIA"});
    // Its master is the source held by Dados and not this window's own, so detaching the window's
    // source does not affect it.
    CPSProntuario = novo(this, "CPSProntuario", {"SELECT CODIGOCPS, A_CID FROM CPS1", "WHERE CODIGOCPS = :CODIGOCPS"},
                         Dados->xCPS1);
    priv->Deletados = novo(this, "Deletados", {"SELECT * FROM CPSDELETADO2(:CPS)"});
    Procedimentos = novo(this, "Procedimentos",
                         {"SELECT C.CODIGOCPS, C.A_DATAFAT, C.PRINCIPAL, C.CODIGOPLA, CV.A_NOME AS CONVENIO, "
                          "M.A_NOME AS MEDICO, C.ESPECIALIDADE FROM CPS1 C",
                          "LEFT JOIN CONVENIO CV ON (CV.CONVENIO = C.CONVENIO) LEFT JOIN MEDICOS M ON (M.A_MEDICOS = C.MEDRESP)",
                          "WHERE C.CODIGOPAC = :CODIGOPAC", "ORDER BY C.A_DATAFAT DESC, C.CODIGOCPS DESC"});
    // Both arguments are fixed in the text, so this dataset opens without binding anything.
    priv->ConsultaPacInternado = novo(this, "ConsultaPacInternado", {"SELECT * FROM OCUPLEITO2020('today', 'S')"});
    priv->MotivoAltaTiss = novo(this, "MotivoAltaTiss",
                          {"SELECT * FROM TISS114", "WHERE (VERSAO IS NULL) OR (VERSAO = '')", "ORDER BY CODIGO"});
    priv->TissTipoSaida = novo(this, "TissTipoSaida", {"SELECT * FROM TISS112", "ORDER BY DESCRICAO"});
    TipoAtendimentoTISS = novo(this, "TipoAtendimentoTISS", {"SELECT * FROM TISS110", "ORDER BY DESCRICAO"});
    priv->CPSOftalmo = novo(this, "CPSOftalmo", {"SELECT * FROM CPSOFTALMO", "WHERE CODIGOCPS = :CODIGOCPS"});
    // With the descending order, FIRST 1 leaves just the latest row by date and hour, where
    // Inter4K brings the whole series of the same CODIGOINT.
    Inter4 = novo(this, "Inter4",
                  {"SELECT FIRST 1 * FROM INTER4", "WHERE CODIGOINT = :CODIGOINT", "ORDER BY DATA DESC, HORA DESC"});
    // The parameter carries the attendance's code and is compared with CODIGOINT: the notes are
    // found by the attendance they belong to, the newest first.
    priv->NotaCirurgica = novo(this, "NotaCirurgica",
                         {"SELECT N.DATA, N.CODIGOINT, T.NOME, M.A_NOME AS NOMEMEDICO, N.RESUMOMEDICO, N.RESUMOANEST "
                          "FROM NOTASALA1 N",
                          "LEFT JOIN TRATAMENTO T ON (T.TRATAMENTO = N.TRATAMENTO) LEFT JOIN MEDICOS M ON "
                          "(M.A_MEDICOS = N.CIRURGIAO)",
                          "WHERE N.CODIGOINT = :CODIGOCPS", "ORDER BY N.DATA DESC, N.NUMERO DESC"});
    priv->PacienteLeito = novo(this, "PacienteLeito",
                         {"SELECT C.*, P.A_NOME, CV.A_NOME AS NOMECONVENIO, M.A_NOME AS NOMEMEDICO FROM CPS1 C",
                          "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) LEFT JOIN CONVENIO CV ON "
                          "(CV.CONVENIO = C.CONVENIO) LEFT JOIN MEDICOS M ON (M.A_MEDICOS = C.MEDRESP)",
                          "WHERE C.CODIGOCPS = :w_CodigoCPS"});
    // Line 2 is the day's condition the page change sets.
    priv->ListaPaciente = novo(this, "ListaPaciente",
                         {"SELECT C1.CODIGOCPS, C1.A_HORA, C1.GRAVIDADE, C1.ESTADO, C1.CHAMADORPROF, P.A_NOME, "
                          "M.A_NOME AS NOMEMEDICO, "
                          "CASE C1.GRAVIDADE WHEN 'O' THEN 1 WHEN 'L' THEN 2 WHEN 'A' THEN 3 WHEN 'E' THEN 4 ELSE 5 END "
                          "AS ORDEMRISCO FROM CPS1 C1",
                          "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C1.CODIGOPAC) LEFT JOIN MEDICOS M ON (M.A_MEDICOS = C1.MEDRESP)",
                          "WHERE (C1.A_DATAFAT = CURRENT_DATE)", "ORDER BY 8, C1.A_HORA"});
    priv->Bancada = novo(this, "Bancada", {"SELECT DISTINCT BANCADANOME, CODLAUDO, CODIGOPAC FROM DIGITABANCADA(:CONSULTA, "
                                     ":BANCADA1, :BANCADA2, :DATAINICIO, :DATAFIM, :HORAINICIO, :HORAFIM, :USUARIO)",
                                     "ORDER BY CODIGOPAC"});
    priv->BancadaExame = novo(this, "BancadaExame", {"SELECT * FROM BANCADAEXAME", "WHERE COD_BANCADA = :BANCADA"});
    priv->Markting = novo(this, "Markting", {"SELECT * FROM MARKTING", "ORDER BY NOME"});
    priv->Alas = novo(this, "Alas", {"SELECT * FROM ALAS", "", "ORDER BY A_NOME"});
    // Made ahead of the other sources because Leitos takes it as its master: moving to another row
    // of Alas changes the beds on offer.
    priv->xAlas = fonte(this, priv->Alas);
    priv->Leitos = novo(this, "Leitos", {"SELECT * FROM LEITOS", "WHERE A_GRUPO = :A_ALA", "ORDER BY LEITO"}, priv->xAlas);
    priv->CEPBloqueado = novo(this, "CEPBloqueado", {"SELECT * FROM CEPBLOQUEADO", "WHERE CEP = :CEP"});
    // This table is on the CEP connection, with a transaction of its own, so novo, which is tied
    // to Fatura, cannot make the dataset.
    priv->CepSUS = new db::DataSet(Dados->conexoes().CEP, Dados->conexoes().TransCEP, this);
    priv->CepSUS->setObjectName(QStringLiteral("CepSUS"));
    priv->CepSUS->sql().setLines({"SELECT * FROM CEP_SUS", "WHERE CEP_CODIGO = :CEP"});
    // Made with neither connection nor transaction: both have to be set before it can be opened.
    priv->Imagp = new db::DataSet(nullptr, nullptr, this);
    priv->Imagp->setObjectName(QStringLiteral("Imagp"));
    priv->Imagp->sql().setLines({"SELECT * FROM IMAGENS", "WHERE TIPO = :tipo"});
    priv->vw_prontuario = novo(this, "vw_prontuario",
                         {"SELECT * FROM VW_PRONTUARIO_GRUPO", "WHERE ATIVO = 'S' AND GRUPO = :grupo", "ORDER BY ORDEM"});
    // Moves an INTER3 row, found by its key INTER3NO, to another treatment and CODIGOINT. The text
    // is set once here; a run just needs the three parameters bound.
    priv->ExecSQL = new db::Statement(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    priv->ExecSQL->setSql(QStringLiteral("UPDATE INTER3 SET TRATAMENTO = :TRATAMENTO, CODIGOINT = :CODIGOINT WHERE INTER3NO = :INTER3NO"));

    priv->xCPSOBS = fonte(this, priv->CPSOBS);
    priv->xEscalaMedica = fonte(this, priv->EscalaMedica);
    priv->xExames = fonte(this, priv->Exames);
    priv->xEspMed = fonte(this, priv->EspMed);
    priv->xProcedimentos = fonte(this, Procedimentos);
    priv->xListaPaciente = fonte(this, priv->ListaPaciente);
    priv->xDeletados = fonte(this, priv->Deletados);
    priv->xTissTipoSaida = fonte(this, priv->TissTipoSaida);
    priv->xMarkting = fonte(this, priv->Markting);
    priv->xLeitos = fonte(this, priv->Leitos);
    priv->xMotivoAltaTiss = fonte(this, priv->MotivoAltaTiss);
    priv->xTipoAtendimentoTISS = fonte(this, TipoAtendimentoTISS);
}

// Lays the window out in two zones: a body that scrolls, holding the top bar, the header and the
// current page, and fixed bars under it. Sizing by the current page and moving the tabs out of the
// body come after criaPaginas, once the pages are there. The bars below appear in the order of the
// calls.
void TCad_CPS::criaTela()
{
    QWidget* corpo = ui::scrollBody(this);
    ui::wrappedRowsKeepTheirHeight(corpo);
    auto* l = new QVBoxLayout(corpo);
    l->addWidget(criaTopo());
    l->addWidget(criaCabecalho());
    PageControl1 = nomeado(new QTabWidget(this), "PageControl1");
    PageControl1->setTabPosition(QTabWidget::South);
    l->addWidget(PageControl1, 1);
    criaPaginas();
    // The header and the current page scroll; the page's tabs, the totals and the commands
    // stay in sight below them, wherever the body is scrolled to.
    ui::sizeToCurrentPage(PageControl1);
    ui::tabBarBelowScrollBody(this, PageControl1);
    ui::barBelowScrollBody(this, criaTotais());
    ui::barBelowScrollBody(this, criaRodape());
    // The image bank's commands lie at the foot of its page, below the header's first
    // screen: however the page was chosen, it is shown from its top, as a click on its tab
    // shows it, once laid out.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == priv->Imagens)
            ui::showTabsTopBelow(PageControl1);
    });
    // A hidden child of the window that is in no layout, so it takes no room from the record.
    pnListaCPS = nomeado(new QWidget(this), "pnListaCPS");
    pnListaCPS->hide();
}

// The flow layout places widgets in the order they are added and wraps them at the edge, so a
// button inserted in the middle moves the ones after it. The boxes bound here show the header
// through xCPS1, as those of criaCabecalho do.
QWidget* TCad_CPS::criaTopo()
{
    PanelTop = nomeado(new QWidget(this), "PanelTop");
    PanelTop->setAutoFillBackground(true);
    // The bars and the header rows wrap within the main window's area: the record
    // scrolls up and down only.
    auto* l = new ui::FlowLayout(PanelTop);
    priv->DBEdit1 = nomeado(new ui::DBEdit(PanelTop), "DBEdit1");
    priv->DBEdit1->bind(priv->xCPS1, QStringLiteral("CODIGOCPS"));
    priv->DBEdit1->setAccessibleName(QStringLiteral("Código do Atendimento"));
    l->addWidget(priv->DBEdit1);
    priv->BotaoCodigo = botao(PanelTop, l, "BotaoCodigo", QStringLiteral("Busca pelo Codigo do Atendimento (CPS) - F6"));
    priv->BotaoNome = botao(PanelTop, l, "BotaoNome", QStringLiteral("Busca Todos Atendimentos do Paciente pelo Nome - F3"));
    priv->SpeedButton18 = botao(PanelTop, l, "SpeedButton18", QStringLiteral("Vai p / Marcação de Consultas"));
    priv->Label36 = nomeado(new QLabel(QStringLiteral("Verifica Marcação"), PanelTop), "Label36");
    l->addWidget(priv->Label36);
    BotaoAuditoria = botao(PanelTop, l, "BotaoAuditoria", QStringLiteral("Auditoria - F12"));
    priv->SpeedButton14 = botao(PanelTop, l, "SpeedButton14", QStringLiteral("Filtrar Atendimento"));
    priv->lbFiltro = nomeado(new QLabel(QStringLiteral("Filtro Ativado"), PanelTop), "lbFiltro");
    l->addWidget(priv->lbFiltro);
    priv->w_TipoFiltro = nomeado(new QCheckBox(QStringLiteral("Competência"), PanelTop), "w_TipoFiltro");
    l->addWidget(priv->w_TipoFiltro);
    priv->w_Exames = botao(PanelTop, l, "w_Exames", QStringLiteral("Lista de Exames Solicitados"));
    priv->SpeedButton30 = botao(PanelTop, l, "SpeedButton30", QStringLiteral("Recalcular valores do CPS"));
    priv->SpeedButton52 = botao(PanelTop, l, "SpeedButton52", QStringLiteral("Criar CPS complementar em outro convênio"));
    SpeedButton5 = botao(PanelTop, l, "SpeedButton5", QStringLiteral("Buscar AIH"));
    priv->SpeedButton65 = botao(PanelTop, l, "SpeedButton65", QStringLiteral("Prioridade"));
    priv->DBCheckBox1 = nomeado(new ui::DBCheckBox(PanelTop), "DBCheckBox1");
    priv->DBCheckBox1->setText(QStringLiteral("Con&ferido"));
    priv->DBCheckBox1->bind(priv->xCPS1, QStringLiteral("CONFERIDO"));
    l->addWidget(priv->DBCheckBox1);
    priv->DBText4 = nomeado(new ui::DBText(PanelTop), "DBText4");
    priv->DBText4->bind(priv->xCPS1, QStringLiteral("CONFERIDODATA"));
    l->addWidget(priv->DBText4);
    priv->w_Consultorio = nomeado(new QLabel(PanelTop), "w_Consultorio");
    l->addWidget(priv->w_Consultorio);
    priv->ImagemEnviado = nomeado(new QLabel(PanelTop), "ImagemEnviado");
    priv->w_NumFatura = nomeado(new QLabel(PanelTop), "w_NumFatura");
    l->addWidget(priv->ImagemEnviado);
    l->addWidget(priv->w_NumFatura);
    return PanelTop;
}

// The header's three rows wrap on their own, so a narrow window adds height rather than width. The
// boxes made by `campo` are bound to CPS1 through xCPS1: typing in one edits the header record
// itself, and moving to another record refreshes them, so no code here copies values between
// screen and data.
QWidget* TCad_CPS::criaCabecalho()
{
    PanelCPS1 = nomeado(new QWidget(this), "PanelCPS1");
    PanelCPS1->setAutoFillBackground(true);
    auto* g = new QVBoxLayout(PanelCPS1);
    auto* l1 = new ui::FlowLayout;
    auto* l2 = new ui::FlowLayout;
    auto* l3 = new ui::FlowLayout;
    g->addLayout(l1);
    g->addLayout(l2);
    g->addLayout(l3);
    auto campo = [this](QLayout* l, const char* nome, const char* coluna) {
        auto* e = nomeado(new ui::DBEdit(PanelCPS1), nome);
        e->bind(priv->xCPS1, QString::fromLatin1(coluna));
        l->addWidget(e);
        return e;
    };
    priv->w_Convenio = campo(l1, "w_Convenio", "CONVENIO");
    priv->Label63 = nomeado(new QLabel(QStringLiteral("Plano"), PanelCPS1), "Label63");
    l1->addWidget(priv->Label63);
    priv->w_Plano = campo(l1, "w_Plano", "PLANO");
    priv->Label34 = nomeado(new QLabel(QStringLiteral("Produto"), PanelCPS1), "Label34");
    l1->addWidget(priv->Label34);
    priv->w_Produto = campo(l1, "w_Produto", "PRODUTO");
    // This list starts hidden; of the two product widgets, the box bound to PRODUTO is the one
    // shown.
    priv->w_ProdutoPSF = lista(PanelCPS1, l1, "w_ProdutoPSF");
    priv->w_ProdutoPSF->hide();
    w_Data = campo(l1, "w_Data", "A_DATAFAT");
    priv->w_Hora = campo(l1, "w_Hora", "A_HORA");
    priv->w_Paciente = campo(l1, "w_Paciente", "CODIGOPAC");
    priv->SB2 = botao(PanelCPS1, l1, "SB2", QStringLiteral("Busca Paciente"));
    priv->SB3 = botao(PanelCPS1, l1, "SB3", QStringLiteral("Paciente Novo!"));
    priv->SB6 = botao(PanelCPS1, l1, "SB6", QStringLiteral("Informações Básicas do Paciente - F5"));
    priv->DBText1 = nomeado(new ui::DBText(PanelCPS1), "DBText1");
    priv->DBText1->bind(priv->xCPS1, QStringLiteral("A_NOME"));
    l1->addWidget(priv->DBText1);
    priv->w_Matricula = campo(l1, "w_Matricula", "MATRICULA");
    // The attendance type is the header's CODIGOPLA, chosen by its description.
    auto* tipo = nomeado(new ui::DBLookupComboBox(PanelCPS1), "w_TipoAtende");
    tipo->bind(priv->xCPS1, QStringLiteral("CODIGOPLA"));
    // TIPO is the column whose value goes into CODIGOPLA, DESCRICAO the one the user sees.
    tipo->setList(Dados->xTipoAtend, QStringLiteral("TIPO"), QStringLiteral("DESCRICAO"));
    tipo->setAccessibleDescription(QStringLiteral("Tipo de Atendimento"));
    l2->addWidget(tipo);
    priv->w_TipoAtende = tipo;
    w_Guia = campo(l2, "w_Guia", "A_GUIA");
    priv->SpeedButton13 = botao(PanelCPS1, l2, "SpeedButton13", QStringLiteral("Busca pela Guia"));
    priv->SpeedButtonGuia = botao(PanelCPS1, l2, "SpeedButtonGuia", QStringLiteral("Busca pela Guia Internamento"));
    priv->Label7 = nomeado(new QLabel(QStringLiteral("Guia"), PanelCPS1), "Label7");
    l2->addWidget(priv->Label7);
    priv->GroupBox1 = nomeado(new QGroupBox(QStringLiteral("Dados do Solicitante (Se houver) "), PanelCPS1), "GroupBox1");
    priv->GroupBox1->setAutoFillBackground(true);
    l2->addWidget(priv->GroupBox1);
    // `campo` creates its boxes as children of PanelCPS1; adding them to this layout makes them
    // children of GroupBox1, so hiding or disabling the group takes them along.
    auto* solicitante = new QHBoxLayout(priv->GroupBox1);
    priv->w_RCM = campo(solicitante, "w_RCM", "SOLCREMEB");
    priv->w_UfCremebSol = campo(solicitante, "w_UfCremebSol", "UFCREMEBSOL");
    priv->w_SolCNPJ = campo(solicitante, "w_SolCNPJ", "SOLCNPJ");
    priv->w_grupoSUS = campo(l3, "w_grupoSUS", "GRUPOSUS");
    w_CodAtend = campo(l3, "w_CodAtend", "PRINCIPAL");
    priv->SB1 = botao(PanelCPS1, l3, "SB1", QStringLiteral("Busca Cod. Principal"));
    w_Medico = campo(l3, "w_Medico", "MEDRESP");
    priv->SB5 = botao(PanelCPS1, l3, "SB5", QStringLiteral("Busca Profissional"));
    // The specialty is the header's ESPECIALIDADE, chosen among the responsible professional's.
    auto* especialidade = nomeado(new ui::DBLookupComboBox(PanelCPS1), "w_Especialidade");
    especialidade->bind(priv->xCPS1, QStringLiteral("ESPECIALIDADE"));
    especialidade->setList(priv->xEspMed, QStringLiteral("CODESP"), QStringLiteral("NOME"));
    especialidade->setAccessibleName(QStringLiteral("Especialidade"));
    l3->addWidget(especialidade);
    priv->w_Especialidade = especialidade;
    priv->w_Cid10 = campo(l3, "w_Cid10", "A_CID");
    priv->BotaoCID10 = botao(PanelCPS1, l3, "BotaoCID10", QStringLiteral("Busca CID"));
    priv->SB_PesqCidProc = botao(PanelCPS1, l3, "SB_PesqCidProc", QStringLiteral("Buscar Cid por Procedimento"));
    priv->SpeedButton32 = botao(PanelCPS1, l3, "SpeedButton32", QStringLiteral("Copiar Executante para Solicitante"));
    priv->SpeedButton19 = botao(PanelCPS1, l3, "SpeedButton19", QStringLiteral("SMS para Paciente"));
    priv->GrupoGravidade = nomeado(new QGroupBox(QStringLiteral("Classificação de Risco"), PanelCPS1), "GrupoGravidade");
    priv->GrupoGravidade->hide();
    l3->addWidget(priv->GrupoGravidade);
    priv->DBRadioGroup1 = nomeado(new ui::DBRadioGroup(QStringLiteral("Sintomático Covid"), PanelCPS1), "DBRadioGroup1");
    // Captions and stored values pair up by position: Sim writes S, Não writes N and Confirmado
    // writes C in CORONAVIRUS. Both lists must keep the same length and order.
    priv->DBRadioGroup1->setItems({QStringLiteral("Sim"), QStringLiteral("Não"), QStringLiteral("Confirmado")},
                            {QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("C")});
    priv->DBRadioGroup1->bind(priv->xCPS1, QStringLiteral("CORONAVIRUS"));
    l3->addWidget(priv->DBRadioGroup1);
    priv->Foto1 = nomeado(new QLabel(PanelCPS1), "Foto1");
    l3->addWidget(priv->Foto1);
    priv->SBEtiqueta = botao(PanelCPS1, l3, "SBEtiqueta", QStringLiteral("Imprimir Etiqueta de Identificação"));
    SpeedButton7 = botao(PanelCPS1, l3, "SpeedButton7", QStringLiteral("Inserir procedimentos SUS com Auxiliares e Anestesistas."));
    SpeedButtonCodigoCompativel = botao(PanelCPS1, l3, "SpeedButtonCodigoCompativel", QStringLiteral("Inserir códigos compativeis"));
    priv->SpeedButton10 = botao(PanelCPS1, l3, "SpeedButton10", QStringLiteral("Destino do Usuário"));
    // The header's boxes carry no caption of their own: each is named for a screen reader
    // by what its search button looks up.
    const std::pair<QWidget*, const char*> nomes[] = {
        {priv->w_Convenio, "Convênio"}, {priv->w_Plano, "Plano"},          {w_Data, "Data"},  {priv->w_Hora, "Hora"},
        {priv->w_Paciente, "Paciente"}, {w_CodAtend, "Cod. Principal"}, {w_Medico, "Profissional"}, {priv->w_Cid10, "CID"},
        {priv->w_Matricula, "Matrícula"}, {w_Guia, "Guia"}, {priv->w_TipoAtende, "Tipo de Atendimento"},
        {priv->w_grupoSUS, "Grupo SUS"},
    };
    // The names hold accents written as UTF-8 bytes, hence fromUtf8; fromLatin1 would garble
    // "Convênio".
    for (const auto& [w, nome] : nomes)
        w->setAccessibleName(QString::fromUtf8(nome));
    // Tab follows the order the header is filled in: the plan, the attendance type (which
    // the date sends the focus back to while it is empty), the date, the time, the patient,
    // then the second row.
    QWidget* anterior = priv->w_ProdutoPSF;
    // Each pass links one widget to the one before it: w_ProdutoPSF to w_TipoAtende, then
    // w_TipoAtende to w_Data. The casts are needed because the braced list wants one element type
    // and the two pointers differ.
    for (QWidget* w : {static_cast<QWidget*>(priv->w_TipoAtende), static_cast<QWidget*>(w_Data)}) {
        QWidget::setTabOrder(anterior, w);
        anterior = w;
    }
    return PanelCPS1;
}

// The boxes are read-only, since they show results and not entries. Three of them read CPSTOTAL,
// while the discount and GLOSA come from the header, so those two follow CPS1 and the others
// change when CPSTOTAL is read again.
QWidget* TCad_CPS::criaTotais()
{
    priv->PanelTotais = nomeado(new QWidget(this), "PanelTotais");
    priv->PanelTotais->setAutoFillBackground(true);
    auto* l = new QHBoxLayout(priv->PanelTotais);
    auto total = [&](const char* nome, db::DataSource* f, const char* coluna) {
        auto* e = nomeado(new ui::DBEdit(priv->PanelTotais), nome);
        e->bind(f, QString::fromLatin1(coluna));
        e->setDataReadOnly(true);
        l->addWidget(e);
        return e;
    };
    priv->DBEdit2 = total("DBEdit2", priv->DataSource1, "VALORTOTAL");
    priv->Label16 = nomeado(new QLabel(QStringLiteral("Desconto"), priv->PanelTotais), "Label16");
    l->addWidget(priv->Label16);
    priv->DBEdit3 = total("DBEdit3", priv->xCPS1, "DESCONTO");
    priv->DBEdit4 = total("DBEdit4", priv->DataSource1, "LIQUIDO");
    priv->DBEdit5 = total("DBEdit5", priv->DataSource1, "TOTALMATMED");
    priv->DBEdit26 = total("DBEdit26", priv->xCPS1, "GLOSA");
    // The totals have no caption of their own but the discount's: each is named for a
    // screen reader by what it shows.
    const std::pair<QWidget*, const char*> nomes[] = {{priv->DBEdit2, "Total da Conta"}, {priv->DBEdit3, "Desconto"},
                                                      {priv->DBEdit4, "Valor Líquido"},  {priv->DBEdit5, "Total Mat/Med"},
                                                      {priv->DBEdit26, "Glosa"}};
    for (const auto& [w, nome] : nomes)
        w->setAccessibleName(QString::fromUtf8(nome));
    return priv->PanelTotais;
}

QWidget* TCad_CPS::criaRodape()
{
    priv->PanelBottom = nomeado(new QWidget(this), "PanelBottom");
    auto* l = new ui::FlowLayout(priv->PanelBottom);
    priv->Estado = nomeado(new QLabel(QStringLiteral("Navegando..."), priv->PanelBottom), "Estado");
    l->addWidget(priv->Estado);
    // The key named in each hint is assigned separately, to Action1 through Action4 in criaAcoes;
    // the two have to be changed together.
    priv->Button1 = botao(priv->PanelBottom, l, "Button1", QStringLiteral("Primeiro Registro-Ctrl+Down"));
    priv->Button2 = botao(priv->PanelBottom, l, "Button2", QStringLiteral("Registro Anterior-Ctrl+Left"));
    priv->Button3 = botao(priv->PanelBottom, l, "Button3", QStringLiteral("Proximo Registro-Ctrl+Right"));
    priv->Button4 = botao(priv->PanelBottom, l, "Button4", QStringLiteral("Ultimo Registro-Ctrl+Up"));
    priv->Incluir = botao(priv->PanelBottom, l, "Incluir", QStringLiteral("Incluir"));
    Alterar = botao(priv->PanelBottom, l, "Alterar", QStringLiteral("Alterar"));
    priv->Excluir = botao(priv->PanelBottom, l, "Excluir", QStringLiteral("Excluir"));
    Confirmar = botao(priv->PanelBottom, l, "Confirmar", QStringLiteral("Confirmar"));
    priv->NaoConfirmar = botao(priv->PanelBottom, l, "NaoConfirmar", QStringLiteral("Cancelar-ESC"));
    priv->BitBtn1 = botao(priv->PanelBottom, l, "BitBtn1", QStringLiteral("Ficha de Atendimento"));
    BitBtn3 = botao(priv->PanelBottom, l, "BitBtn3", QStringLiteral("Conta Médica"));
    priv->BitBtn5 = botao(priv->PanelBottom, l, "BitBtn5", QStringLiteral("Termo"));
    priv->w_FichaExame = botao(priv->PanelBottom, l, "w_FichaExame", QStringLiteral("Exames"));
    w_Recibo = botao(priv->PanelBottom, l, "w_Recibo", QStringLiteral("Recibo/NF"));
    priv->SpeedButton62 = botao(priv->PanelBottom, l, "SpeedButton62", QStringLiteral("Imprimir"));
    priv->SpeedButton62->hide();
    priv->BitBtn4 = botao(priv->PanelBottom, l, "BitBtn4", QStringLiteral("Aos visitantes"));
    auto caixa = [&](const char* nome, const QString& texto) {
        auto* c = nomeado(new QCheckBox(texto, priv->PanelBottom), nome);
        l->addWidget(c);
        return c;
    };
    CheckBox1 = caixa("CheckBox1", QStringLiteral("Enviar para Impressora"));
    // CheckBox6 and CheckBox7 have the same caption but are separate choices; only the object name
    // tells them apart.
    CheckBox6 = caixa("CheckBox6", QStringLiteral("Direto p/ Impressora"));
    priv->CheckBox7 = caixa("CheckBox7", QStringLiteral("Direto p/ Impressora"));
    priv->CheckBox11 = caixa("CheckBox11", QStringLiteral("Imprimir Nota Fiscal"));
    priv->CheckBox2 = caixa("CheckBox2", QStringLiteral("Ficha Urg/Emerg 2 páginas"));
    Button5 = botao(priv->PanelBottom, l, "Button5", QStringLiteral("WorkList"));
    // Hidden but still connected in ligaEventos, so making it visible is enough to put it to work.
    Button5->hide();
    priv->webServiceAutorizacao = botao(priv->PanelBottom, l, "webServiceAutorizacao", QStringLiteral("Guia de Autorização"));
    priv->webserviceCancela = botao(priv->PanelBottom, l, "webserviceCancela", QStringLiteral("Cancela Guia"));
    // Belongs to the window and not to the bar, and is in no layout: it lies over the record when
    // shown, and the code that shows it has to give it its place and size.
    PanelMensagem = nomeado(new QLabel(QStringLiteral("Processando..."), this), "PanelMensagem");
    PanelMensagem->setAlignment(Qt::AlignCenter);
    PanelMensagem->setFrameShape(QFrame::Panel);
    PanelMensagem->hide();
    return priv->PanelBottom;
}

// Makes the outer pages first, then the page controls inside them, and fills the pages whose
// contents belong to the record. The order of the calls is the order of the tabs. The account,
// audit and finance pages get just their frames here; criaPaginasConta, which runs later, fills or
// disables them.
void TCad_CPS::criaPaginas()
{
    // Tela1 is the page Abre returns to. The caption "Conta" is used twice, here with F7 and on
    // Tela3 with F10; on Tela3 the insert and edit keys act on the treatment periods.
    priv->Tela1 = pagina(PageControl1, "Tela1", QStringLiteral("Conta-F7"));
    priv->Tela2 = pagina(PageControl1, "Tela2", QStringLiteral("Outras Informações-F8"));
    TelaInternamento = pagina(PageControl1, "TelaInternamento", QStringLiteral("Internamento-F9"));
    Tela3 = pagina(PageControl1, "Tela3", QStringLiteral("Conta-F10"));
    priv->Imagens = pagina(PageControl1, "Imagens", QStringLiteral("Autoriz./Solic.-F11"));
    priv->TabProntuario = pagina(PageControl1, "TabProntuario", QStringLiteral("Prontuário"));
    priv->TodosCPS = pagina(PageControl1, "TodosCPS", QStringLiteral("Todos CPS"));
    priv->TabSheet12 = pagina(PageControl1, "TabSheet12", QStringLiteral("Lista"));
    priv->TabSheet13 = pagina(PageControl1, "TabSheet13", QStringLiteral("Exames"));

    // "Conta-F7": the account pages come from the account side; the AIH page is the record's.
    PageControl2 = abasInternas(priv->Tela1, "PageControl2");
    PageControl2->setTabPosition(QTabWidget::West);
    TabSheet1 = pagina(PageControl2, "TabSheet1", QStringLiteral("Honor. e Taxas"));
    TabSheet2 = pagina(PageControl2, "TabSheet2", QStringLiteral("Mat/Med."));
    tsAIH = pagina(PageControl2, "tsAIH", QStringLiteral("SUS - AIH"));
    // The account's pages take the height of the one shown (the AIH frame is taller than a
    // screen and hidden on most attendances). Their tabs, down the side, keep the room they
    // need: a page shorter than its tabs would scroll them and hide the last ones.
    PageControl2->tabBar()->setUsesScrollButtons(false);
    PageControl2->tabBar()->setElideMode(Qt::ElideNone);
    // Placed before the account side adds anything to TabSheet1, so it stands above what is
    // appended to the layout later. It starts hidden and takes no room until shown.
    PanelFILTROAIH = nomeado(new QWidget(TabSheet1), "PanelFILTROAIH");
    PanelFILTROAIH->hide();
    TabSheet1->layout()->addWidget(PanelFILTROAIH);
    PanelAtalhos = nomeado(new QWidget(priv->Tela1), "PanelAtalhos");
    // The account side's item buttons wrap within the page's width.
    PanelAtalhos->setLayout(new ui::FlowLayout);
    priv->Tela1->layout()->addWidget(PanelAtalhos);

    // "Outras Informações-F8".
    priv->PageControl3 = abasInternas(priv->Tela2, "PageControl3");
    tsGeral = pagina(priv->PageControl3, "tsGeral", QStringLiteral("Geral"));
    priv->tsCPSAutSol = pagina(priv->PageControl3, "tsCPSAutSol", QStringLiteral("Sol. Autorização/Controle"));
    priv->Acompanhante = pagina(priv->PageControl3, "Acompanhante", QStringLiteral("Resp./Obs"));
    priv->TabSheet7 = pagina(priv->PageControl3, "TabSheet7", QStringLiteral("Deletados"));
    priv->TabSheet9 = pagina(priv->PageControl3, "TabSheet9", QStringLiteral("Observação"));
    priv->TabSheet10 = pagina(priv->PageControl3, "TabSheet10", QStringLiteral("Financeiro"));
    priv->TabSheet11 = pagina(priv->PageControl3, "TabSheet11", QStringLiteral("Acomp."));
    auto* geral = tsGeral->layout();
    // Makes a titled group with a row layout and puts it below the previous one on the "Geral"
    // page. The callers add their widgets through the group's layout().
    auto grupo = [&](const char* nome, const QString& titulo) {
        auto* g = nomeado(new QGroupBox(titulo, tsGeral), nome);
        g->setLayout(new QHBoxLayout);
        geral->addWidget(g);
        return g;
    };
    priv->GrupoAlta = grupo("GrupoAlta", QStringLiteral(" Dados da Saida do Paciente "));
    // The discharge's boxes hold a whole date and time: the group wraps on a small screen.
    delete priv->GrupoAlta->layout();
    // Qt refuses a second layout on a widget that still has one, so the row layout made by `grupo`
    // is deleted first. This one installs itself through its parent argument, which is why its
    // pointer is not kept.
    new ui::FlowLayout(priv->GrupoAlta);
    // A plain list, not bound to a field, unlike the TISS reason beside it, which writes
    // TIPOALTATISS: its value reaches the record only if code carries it there. The same goes for
    // the other boxes made by `lista`.
    priv->w_Motivo = lista(priv->GrupoAlta, priv->GrupoAlta->layout(), "w_Motivo",
                     {"1 - Alta", "2 - Óbito", "3 - Transferência", "4 - Evasão", "5 - Suspensas", "6 - A pedido",
                      "7 - Internação"});
    priv->w_MotivoAltaTiss = nomeado(new ui::DBLookupComboBox(priv->GrupoAlta), "w_MotivoAltaTiss");
    priv->w_MotivoAltaTiss->setToolTip(QStringLiteral("Motivo de Alta TISS"));
    priv->w_MotivoAltaTiss->bind(priv->xCPS1, QStringLiteral("TIPOALTATISS"));
    priv->w_MotivoAltaTiss->setList(priv->xMotivoAltaTiss, QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"));
    priv->GrupoAlta->layout()->addWidget(priv->w_MotivoAltaTiss);
    priv->Label76 = nomeado(new QLabel(QStringLiteral("Destino"), priv->GrupoAlta), "Label76");
    priv->GrupoAlta->layout()->addWidget(priv->Label76);
    priv->w_TipoSaida = nomeado(new ui::DBLookupComboBox(priv->GrupoAlta), "w_TipoSaida");
    priv->w_TipoSaida->bind(priv->xCPS1, QStringLiteral("TIPOSAIDA"));
    priv->GrupoAlta->layout()->addWidget(priv->w_TipoSaida);
    priv->wDa_Alta = botao(priv->GrupoAlta, priv->GrupoAlta->layout(), "wDa_Alta", QStringLiteral("Data da Alta"));
    priv->SpeedButton2 = botao(priv->GrupoAlta, priv->GrupoAlta->layout(), "SpeedButton2", QStringLiteral("Limpar a Alta"));
    priv->GrupoAns = grupo("GrupoAns", QStringLiteral(" Informações para a A.N.S."));
    priv->w_TipoDoenca = lista(priv->GrupoAns, priv->GrupoAns->layout(), "w_TipoDoenca", {"A-Aguda", "C-Cronica"});
    priv->w_UndTempo = lista(priv->GrupoAns, priv->GrupoAns->layout(), "w_UndTempo", {"D-Dias", "M-Meses", "A-Anos"});
    priv->w_IndicaAcidente = lista(priv->GrupoAns, priv->GrupoAns->layout(), "w_IndicaAcidente");
    priv->GrupoOutros = grupo("GrupoOutros", QStringLiteral(" Outros"));
    priv->Label85 = nomeado(new QLabel(QStringLiteral("Maquineta"), priv->GrupoOutros), "Label85");
    priv->GrupoOutros->layout()->addWidget(priv->Label85);
    priv->w_Maquineta = lista(priv->GrupoOutros, priv->GrupoOutros->layout(), "w_Maquineta");
    priv->Label87 = nomeado(new QLabel(QStringLiteral("Marketing"), priv->GrupoOutros), "Label87");
    priv->GrupoOutros->layout()->addWidget(priv->Label87);
    priv->DBLookupComboBox4 = nomeado(new ui::DBLookupComboBox(priv->GrupoOutros), "DBLookupComboBox4");
    priv->DBLookupComboBox4->bind(priv->xCPS1, QStringLiteral("MARKTING"));
    priv->DBLookupComboBox4->setList(priv->xMarkting, QStringLiteral("CODIGO"), QStringLiteral("NOME"));
    priv->GrupoOutros->layout()->addWidget(priv->DBLookupComboBox4);
    priv->w_UnidadeNegocio = nomeado(new ui::DBEdit(priv->GrupoOutros), "w_UnidadeNegocio");
    priv->w_UnidadeNegocio->bind(priv->xCPS1, QStringLiteral("UNNEG"));
    priv->GrupoOutros->layout()->addWidget(priv->w_UnidadeNegocio);
    priv->GrupoIntOutros = grupo("GrupoIntOutros", QStringLiteral("Internamento"));
    priv->w_TipodeGuia = lista(priv->GrupoIntOutros, priv->GrupoIntOutros->layout(), "w_TipodeGuia");
    priv->w_TipoAtend1 = lista(priv->GrupoIntOutros, priv->GrupoIntOutros->layout(), "w_TipoAtend1");
    priv->LabelEquipamento = nomeado(new QLabel(QStringLiteral("Equip. de Monitorização"), priv->GrupoIntOutros), "LabelEquipamento");
    priv->GrupoIntOutros->layout()->addWidget(priv->LabelEquipamento);
    priv->w_EquipMonitor = nomeado(new ui::DBEdit(priv->GrupoIntOutros), "w_EquipMonitor");
    priv->w_EquipMonitor->bind(priv->xCPS1, QStringLiteral("EQUIRAM"));
    priv->GrupoIntOutros->layout()->addWidget(priv->w_EquipMonitor);
    // Caption and box are hidden one by one, so they have to be shown as a pair too.
    priv->LabelEquipamento->hide();
    priv->w_EquipMonitor->hide();
    priv->GBAuditoria = grupo("GBAuditoria", QStringLiteral(" Trava da CPS "));
    priv->GBAuditoria->hide();
    priv->Panel25 = nomeado(new QWidget(tsGeral), "Panel25");
    auto* p25 = new QHBoxLayout(priv->Panel25);
    geral->addWidget(priv->Panel25);
    priv->Label30 = nomeado(new QLabel(QStringLiteral("Val. Guia"), priv->Panel25), "Label30");
    p25->addWidget(priv->Label30);
    priv->w_ValidadeGuia = nomeado(new ui::DBEdit(priv->Panel25), "w_ValidadeGuia");
    priv->w_ValidadeGuia->bind(priv->xCPS1, QStringLiteral("VALIDGUIA"));
    p25->addWidget(priv->w_ValidadeGuia);
    priv->SpeedButton3 = botao(priv->Panel25, p25, "SpeedButton3", QStringLiteral("Limpar"));
    priv->Label83 = nomeado(new QLabel(QStringLiteral("Protocolo"), priv->Panel25), "Label83");
    priv->Label84 = nomeado(new QLabel(QStringLiteral("(Uso interno)"), priv->Panel25), "Label84");
    p25->addWidget(priv->Label83);
    p25->addWidget(priv->Label84);
    priv->Label79 = nomeado(new QLabel(QStringLiteral("Guia Solicitação"), priv->Panel25), "Label79");
    p25->addWidget(priv->Label79);
    priv->DBEdit21 = nomeado(new ui::DBEdit(priv->Panel25), "DBEdit21");
    priv->DBEdit21->bind(priv->xCPS1, QStringLiteral("GUIASOL"));
    p25->addWidget(priv->DBEdit21);
    priv->Label8 = nomeado(new QLabel(QStringLiteral("Últ. Pag"), priv->Panel25), "Label8");
    p25->addWidget(priv->Label8);
    priv->w_UltPagto = nomeado(new ui::DBEdit(priv->Panel25), "w_UltPagto");
    priv->w_UltPagto->bind(priv->xCPS1, QStringLiteral("A_ULTPAGTO"));
    p25->addWidget(priv->w_UltPagto);
    // These labels are made without a text and show nothing until one is set.
    auto rat = [&](const char* nome) {
        auto* w = nomeado(new QLabel(priv->Panel25), nome);
        p25->addWidget(w);
        return w;
    };
    priv->x_Rat = rat("x_Rat");
    priv->w_Rat = rat("w_Rat");
    priv->x_Rat1 = rat("x_Rat1");
    priv->w_Rat1 = rat("w_Rat1");
    priv->w_DataRat = rat("w_DataRat");
    priv->x_DataRat = rat("x_DataRat");
    auto* situacao = new QHBoxLayout;
    geral->addItem(situacao);
    w_Situacao = lista(tsGeral, situacao, "w_Situacao",
                       {"0-Normal", "1-Pendente", "2-A Faturar", "3-Fat. Online", "4-Credenciado", "5-Orçamento",
                        "6-Perda", "7-Cancelado"});
    w_TPAtend = lista(tsGeral, situacao, "w_TPAtend");
    priv->w_Origem = lista(tsGeral, situacao, "w_Origem");
    priv->w_UF = lista(tsGeral, situacao, "w_UF");
    // The row's lists carry no caption of their own: each is named for a screen reader.
    const std::pair<QWidget*, const char*> listasGerais[] = {{w_Situacao, "Situação"},
                                                           {w_TPAtend, "Tipo de Atendimento TISS"},
                                                           {priv->w_Origem, "Origem"},
                                                           {priv->w_UF, "UF"}};
    for (const auto& [w, nome] : listasGerais)
        w->setAccessibleName(QString::fromUtf8(nome));
    priv->Panel12 = nomeado(new QWidget(tsGeral), "Panel12");
    priv->Panel12->setAutoFillBackground(true);
    geral->addWidget(priv->Panel12);
    // Shows what the procedure CPSDELETADO2 returns. Deletados has no master source, so it stays
    // empty until it is opened with :CPS bound; moving to another attendance does not refresh it
    // by itself.
    priv->GridDeletados = nomeado(new ui::DBGrid(priv->xDeletados, priv->TabSheet7), "GridDeletados");
    priv->TabSheet7->layout()->addWidget(priv->GridDeletados);

    // "Internamento-F9".
    PageControl5 = abasInternas(TelaInternamento, "PageControl5");
    priv->tsAcompanhante = pagina(PageControl5, "tsAcompanhante", QStringLiteral("Leito"));
    tsNutricao = pagina(PageControl5, "tsNutricao", QStringLiteral("Nutrição"));
    tsMedAcomp = pagina(PageControl5, "tsMedAcomp", QStringLiteral("Méd. Acomp."));
    TabSheet8 = pagina(PageControl5, "TabSheet8", QStringLiteral("Auditoria"));
    auto* leito = new ui::FlowLayout;
    priv->tsAcompanhante->layout()->addItem(leito);
    priv->w_Status = lista(priv->tsAcompanhante, leito, "w_Status",
                     {"1-AGUARDANDO", "2-AUTORIZADO", "3-NÃO AUTORIZADO", "4-PENDÊNCIA", "5-CANCELADO", "9-OUTROS"});
    priv->w_Pendencias = lista(priv->tsAcompanhante, leito, "w_Pendencias",
                         {"1-CID INCOMPÁTIVEL", "2-CÓD. DO PROC. IMCOMPÁTIVEL", "3-FALTA CARIMBO/ASS. DO REGULADOR",
                          "4-FALTA 2ª AVALIAÇÃO NO SISTEMA DA SMS", "5-SOLICITAR MUDANÇA DE PROCEDIMENTO ",
                          "6-PACIENTE NÃO ENCONTRADO", "7-PRONTUARIO INCOMPLETO", "8-PROCEDIMENTO NÃO REALIZADO",
                          "9-M.P. 1º ATENDIMENTO", "0-OUTROS"});
    // The two lists stand before their caption "Status" in the row: named for a screen reader.
    priv->w_Status->setAccessibleName(QStringLiteral("Status da Autorização"));
    priv->w_Pendencias->setAccessibleName(QStringLiteral("Pendências"));
    priv->w_ForaDoLeito = nomeado(new ui::DBCheckBox(priv->tsAcompanhante), "w_ForaDoLeito");
    priv->w_ForaDoLeito->setText(QStringLiteral("Fora do Leito"));
    priv->w_ForaDoLeito->bind(priv->xCPS1, QStringLiteral("FORADOLEITO"));
    leito->addWidget(priv->w_ForaDoLeito);
    priv->w_Ds1 = nomeado(new QLabel(QStringLiteral("Status"), priv->tsAcompanhante), "w_Ds1");
    leito->addWidget(priv->w_Ds1);
    priv->w_DS2 = botao(priv->tsAcompanhante, leito, "w_DS2", QStringLiteral("Cancelar Desistência"));
    priv->BotaoObstetrica = botao(priv->tsAcompanhante, leito, "BotaoObstetrica", QStringLiteral("Informações s/ Internação Obstétrica"));
    priv->BitBtn6 = botao(priv->tsAcompanhante, leito, "BitBtn6", QStringLiteral("Capa Internamento"));
    priv->BitBtn8 = botao(priv->tsAcompanhante, leito, "BitBtn8", QStringLiteral("Boletim"));
    BitBtn13 = botao(priv->tsAcompanhante, leito, "BitBtn13", QStringLiteral("Declaração"));
    priv->BitBtn28 = botao(priv->tsAcompanhante, leito, "BitBtn28", QStringLiteral("Cartão de Leito"));
    priv->BotaoBoletimInterna = botao(priv->tsAcompanhante, leito, "BotaoBoletimInterna", QStringLiteral("Boletim de Internação"));
    priv->BotaoInterna = botao(priv->tsAcompanhante, leito, "BotaoInterna", QStringLiteral("Termo de Responsabilidade Internação"));
    priv->w_TermoBirvo = botao(priv->tsAcompanhante, leito, "w_TermoBirvo", QStringLiteral("Termo de Acomodação Diferenciada"));
    // Made but kept hidden, like SpeedButton60 and sbAtalhoObservacao below. A flow layout
    // position is already reserved for each, so showing one puts it between its neighbours.
    priv->w_TermoBirvo->hide();
    priv->SpeedButton53 = botao(priv->tsAcompanhante, leito, "SpeedButton53", QStringLiteral("Busca Ala"));
    priv->SpeedButton54 = botao(priv->tsAcompanhante, leito, "SpeedButton54", QStringLiteral("Busca Leito"));
    priv->SpeedButton64 = botao(priv->tsAcompanhante, leito, "SpeedButton64", QStringLiteral("Busca CNES"));
    SpeedButton60 = botao(priv->tsAcompanhante, leito, "SpeedButton60", QStringLiteral("Lançar Ficha de Gasto"));
    SpeedButton60->hide();
    priv->sbAtalhoObservacao = botao(priv->tsAcompanhante, leito, "sbAtalhoObservacao", QStringLiteral("Atalho para Observação"));
    priv->sbAtalhoObservacao->hide();

    // "Conta-F10": the inpatient account pages of the account side.
    PageControl4 = abasInternas(Tela3, "PageControl4");
    TabSheet4 = pagina(PageControl4, "TabSheet4", QStringLiteral("Hon/Taxas"));
    TabSheet5 = pagina(PageControl4, "TabSheet5", QStringLiteral("Mat/Med."));

    // The image bank is a panel built by its own class with the page as parent. Being a child does
    // not place it, so it is also added to the page's layout.
    BancoImagens = BancoImagensQuadro::Cria(priv->Imagens);
    BancoImagens->setObjectName(QStringLiteral("BancoImagens"));
    priv->Imagens->layout()->addWidget(BancoImagens);

    PageControl7 = abasInternas(priv->TabProntuario, "PageControl7");
    tsProntuario = pagina(PageControl7, "tsProntuario", QStringLiteral("Prontuário"));
    tsEntregaPront = pagina(PageControl7, "tsEntregaPront", QStringLiteral("Movimentação"));
    auto* titulo = nomeado(new QLabel(QStringLiteral("Descrição do Atendimento Realizado"), tsProntuario), "Panel1");
    tsProntuario->layout()->addWidget(titulo);
    priv->w_ObsTotal = nomeado(new QPlainTextEdit(tsProntuario), "w_ObsTotal");
    priv->w_ObsTotal->setReadOnly(true);
    // The TypeWriter hint makes Qt look for a similar typewriter face where Courier is not
    // installed. The size is given in pixels, so it does not follow the screen's point size.
    QFont fixo(QStringLiteral("Courier"));
    fixo.setStyleHint(QFont::TypeWriter);
    fixo.setPixelSize(13);
    priv->w_ObsTotal->setFont(fixo);
    tsProntuario->layout()->addWidget(priv->w_ObsTotal);

    // Procedimentos lists the attendances of one patient, newest first. It has no master source,
    // so CODIGOPAC must be bound each time the patient changes.
    priv->GridTodosCPS = nomeado(new ui::DBGrid(priv->xProcedimentos, priv->TodosCPS), "GridTodosCPS");
    priv->TodosCPS->layout()->addWidget(priv->GridTodosCPS);
    priv->CheckBox3 = nomeado(new QCheckBox(QStringLiteral("Somente do Profissional"), priv->TabSheet12), "CheckBox3");
    priv->TabSheet12->layout()->addWidget(priv->CheckBox3);
    // The rows come by ORDEMRISCO, the query's eighth column, then by hour: GRAVIDADE O ranks 1, L
    // 2, A 3 and E 4, while other values, null included, rank 5 and come last. An attendance of
    // 10:00 with O thus stands above one of 08:00 with L.
    priv->DBGrid1 = nomeado(new TGradeListaCPS(priv->xListaPaciente, priv->TabSheet12), "DBGrid1");
    priv->TabSheet12->layout()->addWidget(priv->DBGrid1);
    priv->DBGrid4 = nomeado(new TGradeListaCPS(priv->xExames, priv->TabSheet13), "DBGrid4");
    priv->TabSheet13->layout()->addWidget(priv->DBGrid4);
}

// Hands the pages to the modules that fill them. The hooks are read here once, during
// construction, so a module must have assigned its hook before the record is first opened; one
// that comes later finds its page disabled until the window is destroyed and made again.
void TCad_CPS::criaPaginasConta()
{
    GanchosCadCPS& g = Ganchos_CadCPS();
    if (g.CriaPaginasConta) {
        // The module gets the window as well as the two parents, so it can also reach the menus
        // and actions made earlier. PaginasConta and PaginasInter are set in this branch alone.
        g.CriaPaginasConta(*this, TabSheet1, Tela3);
        priv->PaginasConta = TabSheet1;
        priv->PaginasInter = Tela3;
    } else {
        // Without the account side its pages stay empty and cannot be used.
        for (QWidget* p : {TabSheet1, TabSheet2, TabSheet4, TabSheet5})
            p->setEnabled(false);
    }
    // The hook returns the finished panel and this code puts it in the page's layout; QuadroCPR
    // below is handled the same way.
    if (g.CriaQuadroAuditoria) {
        priv->QuadroAuditoria = g.CriaQuadroAuditoria(TabSheet8);
        TabSheet8->layout()->addWidget(priv->QuadroAuditoria);
    } else {
        TabSheet8->setEnabled(false);
    }
    // This hook returns nothing: it receives the record and the page, and placing its widgets in
    // the page's layout is left to it.
    if (g.CriaPaginaAutSol)
        g.CriaPaginaAutSol(*this, priv->tsCPSAutSol);
    else
        priv->tsCPSAutSol->setEnabled(false);
    if (g.CriaQuadroCPR) {
        QuadroCPR = g.CriaQuadroCPR(priv->TabSheet10);
        priv->TabSheet10->layout()->addWidget(QuadroCPR);
    } else {
        priv->TabSheet10->setEnabled(false);
    }
}

// The context set here ties the keys to the window and what is inside it, so Esc or Ctrl+N pressed
// in another window of the area does not reach the record. An action made here does nothing by
// itself; its effect is connected later.
void TCad_CPS::criaAcoes()
{
    auto acao = [this](const char* nome, const QString& texto, const QString& atalho) {
        auto* a = nomeado(new QAction(texto, this), nome);
        a->setShortcut(QKeySequence(atalho));
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // A shortcut works only once its action is added to a widget; being a child of the window
        // is not enough.
        addAction(a);
        return a;
    };
    priv->ActIncluir = acao("ActIncluir", QStringLiteral("Incluir"), QStringLiteral("Ctrl+N"));
    priv->ActCancelar = acao("ActCancelar", QStringLiteral("Cancelar"), QStringLiteral("Esc"));
    priv->ActEditar = acao("ActEditar", QStringLiteral("Alterar"), QStringLiteral("Ctrl+E"));
    ActGravar = acao("ActGravar", QStringLiteral("Confirmar"), QStringLiteral("Ctrl+G"));
    priv->ActImprimir = acao("ActImprimir", QStringLiteral("Imprimir"), QStringLiteral("Ctrl+I"));
    priv->Action1 = acao("Action1", QStringLiteral("Primeiro Registro"), QStringLiteral("Ctrl+Down"));
    priv->Action2 = acao("Action2", QStringLiteral("Registro Anterior"), QStringLiteral("Ctrl+Left"));
    priv->Action3 = acao("Action3", QStringLiteral("Proximo Registro"), QStringLiteral("Ctrl+Right"));
    priv->Action4 = acao("Action4", QStringLiteral("Ultimo Registro"), QStringLiteral("Ctrl+Up"));
    // A second key for "Confirmar" beside the Ctrl+G of ActGravar. It is an action of its own, so
    // it has to be connected and enabled separately.
    Action5 = acao("Action5", QStringLiteral("Confirmar"), QStringLiteral("Ctrl+F2"));
}

// The menus are created as children of the window, most of them empty, for later steps of the
// constructor to fill; this must therefore run before the other menu builders and before
// criaPaginasConta. The entries added here keep a pointer, so they can be shown, hidden or renamed
// without searching the menu.
void TCad_CPS::criaMenus()
{
    auto menu = [this](const char* nome) { return nomeado(new QMenu(this), nome); };
    Menu1 = menu("Menu1");
    PopMatMedAmb = menu("PopMatMedAmb");
    Menu4 = menu("Menu4");
    Menu3 = menu("Menu3");
    MenuMatMedInt = menu("MenuMatMedInt");
    PopupMenu2 = menu("PopupMenu2");
    PopConta2 = menu("PopConta2");
    PopAtendimento = menu("PopAtendimento");
    priv->TipoProcedimento = menu("TipoProcedimento");
    priv->PopExames = menu("PopExames");
    PopupRecibo = menu("PopupRecibo");
    priv->PopupMenuBiometria = menu("PopupMenuBiometria");
    priv->PopTermo = menu("PopTermo");
    priv->PopRotina = menu("PopRotina");
    // The entries the opening and the refresh steer; their commands belong to the prints.
    priv->N3PronturioMdico1 = nomeado(PopConta2->addAction(QStringLiteral("&3 - Prontuário Profissional ")), "N3PronturioMdico1");
    KFichadeObito1 = nomeado(PopAtendimento->addAction(QStringLiteral("&K - Ficha de Óbito")), "KFichadeObito1");
    priv->FichadeProntoAtendimentoParte11 = nomeado(
        PopAtendimento->addAction(QStringLiteral("&H - Ficha de Pronto Atendimento (Parte 1)")), "FichadeProntoAtendimentoParte11");
    priv->FichaPerscrio1 = nomeado(PopAtendimento->addAction(QStringLiteral("&I - Ficha de Pronto Atendimento (Parte 2)")),
                             "FichaPerscrio1");
    // Both parts of the form start hidden. The actions stay in the menu, so setVisible(true)
    // brings them back in their place.
    priv->FichadeProntoAtendimentoParte11->setVisible(false);
    priv->FichaPerscrio1->setVisible(false);
    priv->SemBiometria1 = nomeado(priv->PopupMenuBiometria->addAction(QStringLiteral("Sem Biometria")), "SemBiometria1");
    priv->Reviso1 = nomeado(priv->PopupMenuBiometria->addAction(QStringLiteral("Revisão")), "Reviso1");
    ui::connect(priv->SemBiometria1, &QAction::triggered, this, [this] { SemBiometria1Click(); });
    ui::connect(priv->Reviso1, &QAction::triggered, this, [this] { Reviso1Click(); });
    GrupoSUS1 = nomeado(Menu1->addAction(QStringLiteral("Grupo SUS")), "GrupoSUS1");
    // The entry keeps an on/off state of its own, read with isChecked(), and starts unchecked.
    GrupoSUS1->setCheckable(true);
}

// Connects the record's widgets and actions to its handlers, so it runs once they exist. The two
// handlers on xCPS1 come first: from here on a change of field, record or state in CPS1 reaches
// the window, whoever caused it. Hooks of other modules are called through lambdas that look them
// up at the moment of use.
void TCad_CPS::ligaEventos()
{
    priv->xCPS1->onDataChange = [this](db::DataSource&, db::Field* campo) { DataSourceDataChange(campo); };
    priv->xCPS1->onStateChange = [this](db::DataSource&) { DataSourceStateChange(); };
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this](int) { PageControl1Change(); });
    ui::connect(priv->SpeedButton65, &QPushButton::clicked, this, [this] { SpeedButton65Click(); });
    ui::connect(priv->SpeedButton10, &QPushButton::clicked, this, [this] { SpeedButton10Click(); });
    // The hook is tested again at the click, although the button's state was settled when the
    // window was built: calling an empty std::function would throw.
    ui::connect(priv->SpeedButton30, &QPushButton::clicked, this, [this] {
        if (Ganchos_CadCPS().SpeedButton30Click)
            Ganchos_CadCPS().SpeedButton30Click(*this);
    });
    // On "Conta-F10" the keys of the actions work on the treatment periods.
    ui::connect(priv->ActIncluir, &QAction::triggered, this, [this] {
        if (PageControl1->currentWidget() == Tela3)
            NovoTratamento();
        else
            ActIncluirExecute();
    });
    ui::connect(priv->ActEditar, &QAction::triggered, this, [this] {
        if (PageControl1->currentWidget() == Tela3)
            EditaTratamento();
        else
            ActEditarExecute();
    });
    // The buttons go straight to the record, whatever page is shown; only the keys switch to the
    // treatment periods on Tela3. The button `Incluir` below behaves the same way.
    ui::connect(Alterar, &QPushButton::clicked, this, [this] { ActEditarExecute(); });
    ui::connect(priv->ActCancelar, &QAction::triggered, this, [this] { ActCancelarExecute(); });
    ui::connect(priv->NaoConfirmar, &QPushButton::clicked, this, [this] { NaoConfirmarClick(); });
    ui::connect(priv->Incluir, &QPushButton::clicked, this, [this] { ActIncluirExecute(); });
    ui::connect(priv->SpeedButton32, &QPushButton::clicked, this, [this] { SpeedButton32Click(); });
    const std::pair<QPushButton*, QAction*> navegacao[] = {{priv->Button1, priv->Action1}, {priv->Button2, priv->Action2}, {priv->Button3, priv->Action3},
                                                           {priv->Button4, priv->Action4}};
    // The table's order carries the meaning: position 0 becomes direction 1 and position 3
    // direction 4, so the rows must stay in the order of the Direcao values. Button and key take
    // different entries, Button1Click and NavegaPorAcao, with the same direction.
    for (int i = 0; i < 4; ++i) {
        const auto direcao = static_cast<Direcao>(i + 1);
        ui::connect(navegacao[i].first, &QPushButton::clicked, this, [this, direcao] { Button1Click(direcao); });
        ui::connect(navegacao[i].second, &QAction::triggered, this, [this, direcao] { NavegaPorAcao(direcao); });
    }
    ui::connect(priv->SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    ui::connect(priv->SpeedButton19, &QPushButton::clicked, this, [this] { SpeedButton19Click(); });
    ui::connect(priv->ActImprimir, &QAction::triggered, this, [this] { ActImprimirExecute(); });
    // Handlers without arguments share one loop through member pointers, so a line in this table
    // is enough to connect a button. The loop captures `acao` by value, as the table is gone once
    // this method returns.
    const std::pair<QPushButton*, void (TCad_CPS::*)()> botoes[] = {
        {priv->BotaoCodigo, &TCad_CPS::BotaoCodigoClick}, {priv->BotaoNome, &TCad_CPS::BotaoNomeClick},
        {priv->SpeedButton13, &TCad_CPS::SpeedButton13Click}, {priv->SpeedButton18, &TCad_CPS::SpeedButton18Click},
        {Button5, &TCad_CPS::Button5Click}, {priv->SB2, &TCad_CPS::SB2Click}, {priv->SB3, &TCad_CPS::SB3Click},
        {priv->SB6, &TCad_CPS::SB6Click}, {priv->BotaoCID10, &TCad_CPS::BotaoCID10Click}, {priv->SB1, &TCad_CPS::ProcuraProcedimento},
        {priv->w_FichaExame, &TCad_CPS::w_FichaExameClick}};
    for (const auto& [b, acao] : botoes)
        ui::connect(b, &QPushButton::clicked, this, [this, acao] { (this->*acao)(); });
    // activated comes from the user's choice and not from a value set by code, so moving between
    // records does not run this handler.
    ui::connect(priv->w_TipoAtende, &QComboBox::activated, this, [this](int) { w_TipoAtendeClick(); });
    ui::connect(priv->w_TipoAtend1, &QComboBox::activated, this, [this](int) { w_TipoAtend1Click(); });
    ui::connect(priv->w_TipoFiltro, &QCheckBox::clicked, this, [this] { w_TipoFiltroClick(); });
    ui::connect(priv->DBGrid4, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { DBGrid4DblClick(); });
    // CPSOBS is a child of this window and goes with it, so its handlers can capture the window
    // without the detaching that xCPS1 needs in the destructor.
    priv->CPSOBS->afterInsert = [this](db::DataSet&) { CPSOBSAfterInsert(); };
    priv->CPSOBS->afterPost = [this](db::DataSet&) { CPSOBSAfterPost(); };
    priv->EscalaMedica->afterDelete = [this](db::DataSet&) { CPSOBSAfterPost(); };
    // Settled once, at construction: a hook assigned later does not enable the button in a window
    // that is already open.
    priv->SpeedButton30->setEnabled(bool(Ganchos_CadCPS().SpeedButton30Click));
    // The TISS operations, when the TISS exchange is installed.
    const std::pair<QPushButton*, std::function<void(RegistroAtendimento&)> GanchosCadCPS::*> tiss[] = {
        {priv->SB4, &GanchosCadCPS::SB4Click},
        {priv->webServiceAutorizacao, &GanchosCadCPS::webServiceAutorizacaoClick},
        {priv->webserviceCancela, &GanchosCadCPS::webserviceCancelaClick}};
    // Each entry pairs a button with a hook given as a pointer to member, so the click uses the
    // hook as it stands at that moment, while a button without a hook is disabled here once.
    for (const auto& [b, gancho] : tiss) {
        ui::connect(b, &QPushButton::clicked, this, [this, gancho] {
            if (Ganchos_CadCPS().*gancho)
                (Ganchos_CadCPS().*gancho)(*this);
        });
        if (!(Ganchos_CadCPS().*gancho))
            b->setEnabled(false);
    }
    // Tells the authorization module when its page is left and when it is entered. The signal
    // gives just the new page, so the lambda keeps the previous one between calls, which is why it
    // is mutable. That memory starts null, which fits because the control opens on tsGeral. Going
    // from tsGeral to tsCPSAutSol runs the show hook, going back runs the hide hook, and one
    // change cannot run both.
    ui::connect(priv->PageControl3, &QTabWidget::currentChanged, this, [this, anterior = QPointer<QWidget>()](int) mutable {
        QWidget* atual = priv->PageControl3->currentWidget();
        const GanchosCadCPS& g = Ganchos_CadCPS();
        if (anterior == priv->tsCPSAutSol && atual != priv->tsCPSAutSol && g.tsCPSAutSolHide)
            g.tsCPSAutSolHide(*this);
        if (atual == priv->tsCPSAutSol && anterior != priv->tsCPSAutSol && g.tsCPSAutSolShow)
            g.tsCPSAutSolShow(*this);
        anterior = atual;
    });
    ligaReacoes();
}

// Deletes the two objects and empties their pointers, so a second run finds null and deletes
// nothing. The window, its datasets and the current record are left alone.
void TCad_CPS::FormClose()
{
    delete priv->Relatorios3.data();
    delete priv->Relatorios4.data();
    priv->Relatorios3 = nullptr;
    priv->Relatorios4 = nullptr;
}

// Ignoring the event keeps the subwindow in the area as well, so Cad_CPS and janela_ stay valid;
// it is Destroi that takes the window away.
void TCad_CPS::closeEvent(QCloseEvent* evento)
{
    // The window of the run cannot be closed: a close request only lets the reports go.
    FormClose();
    evento->ignore();
}

// ---------------------------------------------------------------- the handlers others fill

void TCad_CPS::MostraFotoPaciente()
{
}
