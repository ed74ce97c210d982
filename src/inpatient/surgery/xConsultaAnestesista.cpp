/*
 * Shows and edits one AVALIA_ANEST record at a time, on tabs whose finding controls are generated
 * from a table. AbreAvaliacao swaps the query between the latest evaluation and a numbered one,
 * and the dataset's events then attach the field handlers and bring up the images of that record.
 * While editing, the field handlers fetch the patient's name and ask for a password for the
 * proposed procedure. updateButtons derives what may be clicked from the dataset's state and the
 * rights read by LeDireitos. The form is kept as a single subwindow, and printing goes through a
 * replaceable function.
 */
#include "inpatient/surgery/xConsultaAnestesista.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "consultation/documents/xConsultaEnf.h"
#include "core/xRotinasGrade.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xAcessos.h"
#include "data/xDados.h"
#include "inpatient/surgery/xConsultaPreAnestesica.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/KeptSubWindow.h"
#include "platform/ui/ScrollBody.h"
#include "registry/xConsultaListaPac.h"

// Returns the stored function by reference so that another unit can assign it. Being local to the
// function, it is created at the first call and does not depend on the start-up order of units.
// While it is empty, Imprimir stays disabled.
std::function<void(QWidget* dono, int indice)>& ImprimeAvaliacaoPreAnestesica()
{
    static std::function<void(QWidget*, int)> gancho;
    return gancho;
}

namespace {
namespace WS_UNIDADE {

// Where each finding is shown and how it is bound: page ('A' the evaluation, 'O' "Outras
// Opções", 'X' "Outros Sistemas", 'Y' "Exames"), group, caption, column, and the control
// ('C' a check box storing "S"/"N", 'E' an edit, 'R' the Mallampati radio group).
struct Achado {
    char pagina;
    // Entries of one group have to be adjacent, because montaPaginas starts a new group whenever
    // this text differs from the previous entry's.
    const char* grupo;
    // Empty for an edit that details the entry before it; montaPaginas then puts it on that
    // entry's line and names it after that entry's caption.
    const char* rotulo;
    // Used as it stands both to bind the control and as its object name, so it must match the
    // column's spelling and not the caption's.
    const char* coluna;
    // 'C' and 'R' are tested for; any other letter produces an edit.
    char controle;
};

// The order here is the order on the screen, and a detail edit has to come right after its
// finding. HEPATITE is followed by HA with no caption, so the two share a line, while TIPO has a
// caption and starts the next one.
const Achado Achados[] = {
    {'A', "1.Cardio-circulatório", "Angina", "ANGINA", 'C'},
    {'A', "1.Cardio-circulatório", "Coronariopatia", "CORONARIOPATIA", 'C'},
    {'A', "1.Cardio-circulatório", "Hipertensão Arterial", "HIPERTEARTERIAL", 'C'},
    {'A', "1.Cardio-circulatório", "ICC", "ICC", 'C'},
    {'A', "1.Cardio-circulatório", "Infarto; Quando?", "INFARTO", 'C'},
    {'A', "1.Cardio-circulatório", "", "INFARTO_QUANDO", 'E'},
    {'A', "1.Cardio-circulatório", "Arretimias;", "ARRETIMIA", 'C'},
    {'A', "1.Cardio-circulatório", "", "ARRETIMIA2", 'E'},
    {'A', "2.Respiratório", "DPOC", "DPOC", 'C'},
    {'A', "2.Respiratório", "Tuberculose", "TUBERCULOSE", 'C'},
    {'A', "2.Respiratório", "Tosse Persistente", "TOSSE", 'C'},
    {'A', "2.Respiratório", "Enfisema", "ENFISEMA", 'C'},
    {'A', "2.Respiratório", "Bronquite Crônica", "BRONQCRONICA", 'C'},
    {'A', "2.Respiratório", "Bronquiectasia", "BRONQUIECTASIA", 'C'},
    {'A', "2.Respiratório", "Apnéia do Sono", "APNEIASONO", 'C'},
    {'A', "2.Respiratório", "IVAS Recentes", "IVAS", 'C'},
    {'A', "2.Respiratório", "Asma", "ASMA", 'C'},
    {'A', "3.Gastrointestinal / hepático", "Refluxo", "REFLUXO", 'C'},
    {'A', "3.Gastrointestinal / hepático", "Úlcera Péptica", "ULCPEPTICA", 'C'},
    {'A', "3.Gastrointestinal / hepático", "Vômitos Frequentes", "VOMITOS", 'C'},
    {'A', "3.Gastrointestinal / hepático", "Diarréias", "DIARREIAS", 'C'},
    {'A', "3.Gastrointestinal / hepático", "Hepatite,           Há ", "HEPATITE", 'C'},
    {'A', "3.Gastrointestinal / hepático", "", "HA", 'E'},
    {'A', "3.Gastrointestinal / hepático", "Tipo", "TIPO", 'E'},
    {'A', "3.Gastrointestinal / hepático", "Cirrose", "CIRROSE", 'C'},
    {'A', "3.Gastrointestinal / hepático", "Hernia do Hiato", "HERNIAHIATO", 'C'},
    {'A', "3.Gastrointestinal / hepático", "Gastrite", "GASTRITE", 'C'},
    {'A', "4.Neurológico", "Convulsões", "CONVULSOES", 'C'},
    {'A', "4.Neurológico", "Cefaléias", "CEFALEIAS", 'C'},
    {'A', "4.Neurológico", "Paralisias", "PARALISIAS", 'E'},
    {'A', "4.Neurológico", "D. Neurológicas", "DNEUROLOGICAS", 'E'},
    {'A', "4.Neurológico", "", "DNEUROLOGICAS2", 'E'},
    {'A', "5.Renal", "D. Renais", "DRENAIS", 'C'},
    {'A', "5.Renal", "", "DRENAIS2", 'E'},
    {'A', "5.Renal", "Insuficiência Renal", "INSURENAL", 'C'},
    {'A', "5.Renal", "Diálise", "DIALISE", 'C'},
    {'A', "6.Hematológico", "Transfusão prévia", "TRANSFUSAO", 'C'},
    {'A', "6.Hematológico", "Plaquetopatia", "PLAQUETOPATIA", 'C'},
    {'A', "6.Hematológico", "Anemia", "ANEMIA", 'C'},
    {'A', "6.Hematológico", "Coagulopatia", "COAGULOPATIA", 'C'},
    {'A', "7.Músculo esqueletico", "Dor lombar", "DOR_LOMBAR", 'C'},
    {'A', "7.Músculo esqueletico", "Musculodistrofia", "MUSCULODISTROFIA", 'C'},
    {'A', "7.Músculo esqueletico", "Artrite", "ARTRITE", 'C'},
    {'A', "8.Endócrino", "Diabetes,", "DIABETES", 'C'},
    {'A', "8.Endócrino", "", "DIABETES_DESDE", 'E'},
    {'A', "8.Endócrino", "Doença da Tireóide", "DOENTIREOIDE", 'C'},
    {'A', "8.Endócrino", "", "DOENTIREOIDE2", 'E'},
    {'A', "9.Câncer", "Quimioterapia", "QUIMIOTERAPIA", 'C'},
    {'A', "9.Câncer", "Radioterapia", "RADIOTERAPIA", 'C'},
    {'A', "10.Infeccioso", "HIV", "HIV", 'C'},
    {'A', "11.Hábitos Sociais", "Tabagismo, Cigarros/dia", "TABAGISMO", 'C'},
    {'A', "11.Hábitos Sociais", "", "CIGARROSDIA", 'E'},
    {'A', "11.Hábitos Sociais", "Drogas Ilícitas", "DROGILICITAS", 'C'},
    {'A', "11.Hábitos Sociais", "", "DROGILICITAS2", 'E'},
    {'A', "11.Hábitos Sociais", "Alcoolismo", "ALCOOLISMO", 'C'},
    {'A', "12.Cirurgia / Anestesia prévia", "Cirurgia Anteriores:", "CIRUGANT", 'E'},
    {'A', "12.Cirurgia / Anestesia prévia", "Anestesia Anteriores:", "ANESTANT", 'E'},
    {'A', "12.Cirurgia / Anestesia prévia", "Complicações:", "COMPLICACOES", 'E'},
    {'O', "Outras Opções", "Profissão:", "PROFISSAO", 'E'},
    {'O', "Outras Opções", "Alergias:", "ALERGIAS", 'E'},
    {'X', "Outros Sistemas", "Sedentarismo", "SEDENTARISMO", 'C'},
    {'X', "Outros Sistemas", "Embolia", "EMBOLIA", 'C'},
    {'X', "Outros Sistemas", "Trombose", "TROMBOSE", 'C'},
    {'X', "Outros Sistemas", "Varizes MMII", "MMII", 'C'},
    {'X', "Outros Sistemas", "Pancreatite", "PANCREATITE", 'C'},
    {'X', "Outros Sistemas", "Colite", "COLITE", 'C'},
    {'X', "Outros Sistemas", "Azia", "AZIA", 'C'},
    {'X', "Outros Sistemas", "Mega Esôfago", "MEGESOFAGO", 'C'},
    {'X', "Outros Sistemas", "Miastenia", "MIASTENIA", 'C'},
    {'X', "Outros Sistemas", "Falcemia", "FALCEMIA", 'C'},
    {'X', "Outros Sistemas", "Hemofilia", "HEMOFLIA", 'C'},
    {'X', "Outros Sistemas", "Coma,", "COMA", 'C'},
    {'X', "Outros Sistemas", "Labirintite", "LABIRINTITE", 'C'},
    {'X', "Outros Sistemas", "Esquitossomose", "ESQUITOSSOMOSE", 'C'},
    {'X', "Outros Sistemas", "Varizes Esofágicas", "VARESOFAGICAS", 'C'},
    {'X', "Outros Sistemas", "Otite", "OTITE", 'C'},
    {'X', "Outros Sistemas", "Défict. Auditivo", "DEFAUDITIVO", 'C'},
    {'X', "Outros Sistemas", "Sinusite", "SINUSITE", 'C'},
    {'X', "Outros Sistemas", "Rinite", "RENITE", 'C'},
    {'X', "Outros Sistemas", "Défict. Visual", "DEFVISUAL", 'C'},
    {'X', "Outros Sistemas", "Doença de Chagas", "CHAGAS", 'C'},
    {'X', "Outros Sistemas", "Hematêmeses", "HEMATEMESES", 'C'},
    {'X', "Outros Sistemas", "Insuficiência Hepática", "INSHEPATICA", 'C'},
    {'X', "Outros Sistemas", "Glaucoma", "GLAUCOMA", 'C'},
    {'X', "Outros Sistemas", "Lúpus", "LUPUS", 'C'},
    {'X', "Outros Sistemas", "Osteoporose", "OSTEOPOROSE", 'C'},
    {'X', "Outros Sistemas", "Artralgias", "ARTRALGIAS", 'C'},
    {'X', "Outros Sistemas", "Febre Reumática", "FEBREREUMA", 'C'},
    {'X', "Outros Sistemas", "Espondiloartrose", "ESPONDILOARTROSE", 'C'},
    {'X', "Outros Sistemas", "Limitação dos Mov. do Pescoço", "LIMMOVPESCOCO", 'C'},
    {'X', "Outros Sistemas", "Macroglossia", "MACROGLOSSIA", 'C'},
    {'X', "Outros Sistemas", "Tonturas", "TONTURAS", 'C'},
    {'X', "Outros Sistemas", "Prótese Dentária", "PRODENT", 'C'},
    {'X', "Outros Sistemas", "Gravidez, quantas semanas?", "GRAVIDEZ", 'C'},
    {'X', "Outros Sistemas", "", "SEMANAS", 'E'},
    {'X', "Outros Sistemas", "D. Urológicas", "DUROLOGICAS", 'C'},
    {'X', "Outros Sistemas", "", "DUROLOGICAS2", 'E'},
    {'X', "Outros Sistemas", "Doenças Biliares", "DOENBILIARES", 'C'},
    {'X', "Outros Sistemas", "", "DOENBILIARES2", 'E'},
    {'X', "Outros Sistemas", "Perda de Consciência", "PERCONSIENCIA", 'C'},
    {'X', "Outros Sistemas", "", "PERCONSCIENCIA2", 'E'},
    {'X', "Outros Sistemas", "D. Psiquiátricas", "DPSIQUIATRICAS", 'E'},
    {'X', "Outros Sistemas", "", "DPSIQUIATRICAS2", 'E'},
    {'X', "Outros Sistemas", "Parestesias", "PARESTESIAS", 'E'},
    {'X', "Outros Sistemas", "", "PARESTESIAS2", 'E'},
    {'X', "Outros Sistemas", "Paresias", "PARESIAS", 'E'},
    {'X', "Outros Sistemas", "", "PARESIAS2", 'E'},
    {'X', "Outros Sistemas", "D. Ginecológicas", "DGINECOLOGICAS", 'E'},
    {'X', "Outros Sistemas", "", "DGINECOLOGICAS2", 'E'},
    {'X', "Outros Sistemas", "Hernia de Disco:", "HERDISCO", 'C'},
    {'X', "Outros Sistemas", "", "HERDISCO2", 'E'},
    {'X', "Outros Sistemas", "Doenças Valvulares:", "DOENVULVARES", 'C'},
    {'X', "Outros Sistemas", "", "DOENVULVARES2", 'E'},
    {'X', "Outros Sistemas", "Medicamentos", "MEDICAMENTOS", 'E'},
    {'X', "Outros Sistemas", "", "MEDICAMENTOS1", 'E'},
    {'X', "Outros Sistemas", "Mallampati", "MALLAMPATI", 'R'},
    {'Y', "Exames", "Antecedentes Obstétricos:", "ANTOBST", 'E'},
    {'Y', "Atencedentes Familiares:", "Cardiopatias", "CARDIOPATIAS", 'C'},
    {'Y', "Atencedentes Familiares:", "Diabetes", "DIABETES2", 'C'},
    {'Y', "Atencedentes Familiares:", "Hipertenção Arterial", "HIPERARTERIAL", 'C'},
    {'Y', "Atencedentes Familiares:", "Hipertemia Maligna", "HIPERMALIGNA", 'C'},
    {'Y', "Atencedentes Familiares:", "Outras Doenças:", "OUTDOENCA2", 'E'},
    {'Y', "EXAMES LABORATORIAIS", "Exames:", "EXLABORATORIO", 'E'},
    {'Y', "EXAMES FÍSICOS", "Cabeça e Pescoço:", "CABPESCOCO", 'E'},
    {'Y', "EXAMES FÍSICOS", "Ap. Respiratório:", "APRESP", 'E'},
    {'Y', "EXAMES FÍSICOS", "Ap. Circulatório:", "APCIRCU", 'E'},
    {'Y', "EXAMES FÍSICOS", "Outros Dados:", "OUTDADOS", 'E'},
    {'Y', "EXAMES FÍSICOS", "ASA", "ASA", 'E'},
};

// On a table without evaluations MAX gives null, which equals nothing, so the query opens with no
// row.
const QString CondicaoUltima = QStringLiteral("WHERE AVALIA_ANEST.INDICE = (SELECT MAX(INDICE) FROM AVALIA_ANEST)");
const QString CondicaoNumero = QStringLiteral("WHERE AVALIA_ANEST.INDICE = :INDICE");

bool editando(const db::DataSet& ds)
{
    return ds.state() == db::State::Insert || ds.state() == db::State::Edit;
}

}  // namespace WS_UNIDADE
}  // namespace

TConsultaAnestesista::TConsultaAnestesista(QWidget* parent) : ui::EntryForm(parent)
{
    setObjectName(QStringLiteral("ConsultaAnestesista"));
    setWindowTitle(QStringLiteral("Consulta Anestesista"));
    // With no Dados the dataset gets null connections instead of a dereferenced null pointer.
    AvaliacaoPre = std::make_unique<db::DataSet>(Dados ? Dados->conexoes().Fatura : nullptr,
                                                 Dados ? Dados->conexoes().TransFatura : nullptr);
    // The condition has to stay the third line, since AbreAvaliacao replaces the line at position
    // 2. A_NOME comes from the join and belongs to PACIENTE, while changes are written to
    // AVALIA_ANEST by INDICE.
    AvaliacaoPre->sql().setLines({QStringLiteral("SELECT AVALIA_ANEST.*, PACIENTE.A_NOME FROM AVALIA_ANEST"),
                                  QStringLiteral("INNER JOIN PACIENTE ON (AVALIA_ANEST.CODIGOPAC = PACIENTE.CODIGOPAC)"),
                                  WS_UNIDADE::CondicaoUltima});
    AvaliacaoPre->setUpdateTable(QStringLiteral("AVALIA_ANEST"), QStringLiteral("INDICE"));
    AvaliacaoPre->setGeneratorField(QStringLiteral("INDICE"), QStringLiteral("GEN_AVALIA_ANEST"));
    AvaliacaoPre->onNewRecord = [this](db::DataSet& ds) { AvaliacaoPreNewRecord(ds); };
    AvaliacaoPre->afterEdit = [this](db::DataSet& ds) { AvaliacaoPreAfterEdit(ds); };
    AvaliacaoPre->afterOpen = [this](db::DataSet& ds) {
        // Done again at each open, because AbreAvaliacao closes the dataset and opens it with
        // another condition. The name is marked required under the label of the patient, since it
        // is filled through the choice of a patient and not typed.
        db::Field& nome = ds.field(QStringLiteral("A_NOME"));
        nome.required = true;
        nome.displayLabel = QStringLiteral("Paciente");
        ds.field(QStringLiteral("CODIGOPAC")).onChange = [this](db::Field& f) { CODIGOPACChange(f); };
        ds.field(QStringLiteral("PROCPROPOSTO")).onChange = [this](db::Field& f) { PROCPROPOSTOChange(f); };
    };
    AvaliacaoPre->afterScroll = [this](db::DataSet&) { mostraImagens(); };
    xAvaliacaoPre = std::make_unique<db::DataSource>(AvaliacaoPre.get());
    setDataSource(xAvaliacaoPre.get());
    setKeyFields(QStringLiteral("INDICE"));

    // One evaluation at a time: the record is the page.
    PageControl->tabBar()->hide();
    // removeTab takes the page out of the tabs without deleting it, so TabLista remains a valid
    // widget.
    PageControl->removeTab(PageControl->indexOf(TabLista));
    // Has to come before the connections below, as it creates BuscaPaciente, and before the first
    // opening, as it creates the controls and the image panel that the record fills.
    montaPaginas();

    BuscaCodigo = new QPushButton(QStringLiteral("F6"), this);
    BuscaCodigo->setToolTip(QStringLiteral("Busca pelo Codigo   F6"));
    Imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    Imprimir->setObjectName(QStringLiteral("Imprimir"));
    buttonBar()->addWidget(BuscaCodigo);
    buttonBar()->addWidget(Imprimir);
    Excluir->setToolTip(QStringLiteral("Alterar"));
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);
    ui::connect(BuscaCodigo, &QPushButton::clicked, this, &TConsultaAnestesista::BuscaCodigoClick);
    ui::connect(Imprimir, &QPushButton::clicked, this, &TConsultaAnestesista::ImprimirClick);
    ui::connect(BuscaPaciente, &QPushButton::clicked, this, &TConsultaAnestesista::BuscaPacienteClick);

    // A new evaluation saved while another number is shown becomes the one shown.
    connect(this, &ui::EntryForm::saved, this, [this](const QVariant& chave) {
        // With number 120 on display and a new evaluation saved as 121, the query would still be
        // tied to 120, so it is reopened on 121. An indiceAberto_ of 0 means the latest evaluation
        // is being shown and needs no switch. The call is guarded because Qt does not support
        // exceptions leaving a slot.
        if (indiceAberto_ != 0 && chave.toInt() != indiceAberto_)
            ui::guarded([this, chave] { AbreAvaliacao(chave.toInt()); });
    });

    // The rights come before the final updateButtons, which needs podeIncluir_ to decide about
    // Imprimir.
    LeDireitos();
    AbreAvaliacao();
    updateButtons();
}

TConsultaAnestesista::~TConsultaAnestesista()
{
    // Forgotten first, so that nobody obtains this form from the kept entry while it is being
    // taken apart. An edit still open is then cancelled, and its changes are dropped, before the
    // dataset is destroyed.
    ui::KeptSubWindow<TConsultaAnestesista>::of().forget(this);
    if (AvaliacaoPre && AvaliacaoPre->active() && WS_UNIDADE::editando(*AvaliacaoPre))
        AvaliacaoPre->cancel();
}

TConsultaAnestesista* TConsultaAnestesista::Instancia()
{
    return ui::KeptSubWindow<TConsultaAnestesista>::of().form;
}

TConsultaAnestesista& TConsultaAnestesista::Abre(QMdiArea& area)
{
    auto& kept = ui::KeptSubWindow<TConsultaAnestesista>::of();
    // A form that already existed reads the rights again, as they may have changed since it was
    // built; a new one has just read them in its constructor.
    if (!kept.ensure(area, [] { return new TConsultaAnestesista; })) {
        kept.form->LeDireitos();
        kept.form->updateButtons();
    }
    kept.showMaximized();
    return *kept.form;
}

void TConsultaAnestesista::Destroi()
{
    auto& kept = ui::KeptSubWindow<TConsultaAnestesista>::of();
    // Copied before the form is deleted, because the form's destructor calls forget on this same
    // kept entry. The form goes before the window: a deleted child leaves its Qt parent, so the
    // window does not delete it a second time.
    QMdiSubWindow* j = kept.window;
    delete kept.form;
    delete j;
}

// Works in stages: the header of the evaluation, the empty pages with their grids, one pass over
// Achados that fills them, and last the images, the hidden pages and the tabs. The controls bind
// to xAvaliacaoPre, so that source has to exist before the call.
void TConsultaAnestesista::montaPaginas()
{
    using namespace WS_UNIDADE;
    db::DataSource* f = xAvaliacaoPre.get();
    auto* raiz = new QVBoxLayout(ui::scrollBody(TabCadastro));
    raiz->setContentsMargins(0, 0, 0, 0);
    Paginas = new QTabWidget(TabCadastro);
    raiz->addWidget(Paginas);

    TabAvaliacao = new QWidget;
    auto* la = new QVBoxLayout(TabAvaliacao);
    auto* cabecalho = new QGridLayout;
    // Names each edit after its column, as the loop over Achados does, so that a control can be
    // found by its column.
    const auto edita = [f](QWidget* pai, const char* coluna, int largura) {
        auto* e = new ui::DBEdit(f, QString::fromLatin1(coluna), pai);
        e->setObjectName(QString::fromLatin1(coluna));
        e->setMinimumWidth(largura);
        return e;
    };
    const auto rotulo = [](QWidget* pai, const char* texto) { return new QLabel(QString::fromUtf8(texto), pai); };
    cabecalho->addWidget(rotulo(TabAvaliacao, "Número"), 0, 0);
    auto* indice = edita(TabAvaliacao, "INDICE", 60);
    indice->setReadOnly(true);
    cabecalho->addWidget(indice, 0, 1);
    cabecalho->addWidget(rotulo(TabAvaliacao, "Paciente"), 0, 2);
    w_CodigoPac = edita(TabAvaliacao, "CODIGOPAC", 70);
    // Read-only because the patient is chosen through BuscaPaciente, whose result sets this field
    // and, through CODIGOPACChange, the name beside it.
    w_CodigoPac->setReadOnly(true);
    cabecalho->addWidget(w_CodigoPac, 0, 3);
    BuscaPaciente = new QPushButton(QStringLiteral("..."), TabAvaliacao);
    BuscaPaciente->setToolTip(QStringLiteral("Busca Paciente"));
    // Starts disabled; include enables it once an insertion has really begun.
    BuscaPaciente->setEnabled(false);
    cabecalho->addWidget(BuscaPaciente, 0, 4);
    auto* nome = edita(TabAvaliacao, "A_NOME", 300);
    nome->setReadOnly(true);
    cabecalho->addWidget(nome, 0, 5, 1, 5);
    int coluna = 0;
    // Five pairs of caption and edit take ten columns. The other rows are spanned to match: the
    // name covers columns 5 to 9, and the procedure takes 2 for its caption and 8 for its edit.
    for (const auto& [texto, campo, largura] : {std::tuple{"Peso (kg):", "PESO", 50}, std::tuple{"Altura(m):", "ALTURA", 50},
                                               std::tuple{"PA (mmHg):", "PA", 50}, std::tuple{"/", "MMHG", 50},
                                               std::tuple{"FC(bpm):", "FC", 50}}) {
        cabecalho->addWidget(rotulo(TabAvaliacao, texto), 1, coluna++);
        cabecalho->addWidget(edita(TabAvaliacao, campo, largura), 1, coluna++);
    }
    cabecalho->addWidget(rotulo(TabAvaliacao, "Procedimento Proposto:"), 2, 0, 1, 2);
    cabecalho->addWidget(edita(TabAvaliacao, "PROCPROPOSTO", 400), 2, 2, 1, 8);
    la->addLayout(cabecalho);

    TabOutras = new QWidget;
    auto* lo = new QVBoxLayout(TabOutras);
    auto* outrasTopo = new QGroupBox(TabOutras);
    lo->addWidget(outrasTopo);
    auto* subPaginas = new QTabWidget(TabOutras);
    lo->addWidget(subPaginas, 1);
    auto* outrosSistemas = new QWidget;
    auto* exames = new QWidget;
    subPaginas->addTab(outrosSistemas, QStringLiteral("Outros Sistemas"));
    subPaginas->addTab(exames, QStringLiteral("Exames"));
    auto* gradeOutras = new QGridLayout(outrasTopo);
    auto* gradeSistemas = new QGridLayout(outrosSistemas);
    // Created without a widget because TabAvaliacao already has its layout; it is nested into that
    // one, and its boxes are given their parent explicitly in the loop.
    auto* gradeAvaliacao = new QGridLayout;
    la->addLayout(gradeAvaliacao, 1);
    auto* gradeExames = new QVBoxLayout(exames);

    // The groups in the order of the table, each a box of its page.
    QGroupBox* grupo = nullptr;
    QGridLayout* g = nullptr;
    QString grupoAtual;
    int linha = 0, col = 0, caixasAvaliacao = 0;
    QString ultimaLegenda;
    for (const Achado& a : Achados) {
        const QString nomeGrupo = QString::fromUtf8(a.grupo);
        if (nomeGrupo != grupoAtual || !g) {
            grupoAtual = nomeGrupo;
            linha = col = 0;
            if (a.pagina == 'O') {
                g = gradeOutras;
            } else if (a.pagina == 'X') {
                g = gradeSistemas;
            } else {
                grupo = new QGroupBox(nomeGrupo, a.pagina == 'A' ? TabAvaliacao : exames);
                g = new QGridLayout(grupo);
                if (a.pagina == 'A') {
                    // Three boxes to a row: the fifth has index 4 and goes to row 1, column 1, and
                    // the twelve groups of the evaluation fill four rows.
                    gradeAvaliacao->addWidget(grupo, caixasAvaliacao / 3, caixasAvaliacao % 3);
                    ++caixasAvaliacao;
                } else {
                    gradeExames->addWidget(grupo);
                }
            }
        }
        // The widget the grid is installed on, either the group's box or the page, becomes the
        // parent of the controls created below.
        QWidget* pai = g->parentWidget();
        const QString campo = QString::fromLatin1(a.coluna);
        QWidget* controle = nullptr;
        if (a.controle == 'C') {
            auto* c = new ui::DBCheckBox(QString::fromUtf8(a.rotulo), f, campo, pai);
            controle = c;
        } else if (a.controle == 'R') {
            auto* r = new ui::DBRadioGroup(QString::fromUtf8(a.rotulo), pai);
            r->setItems({QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV")},
                        {QStringLiteral("I"), QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV")});
            r->setColumns(4);
            r->setDataSource(f);
            r->setDataField(campo);
            controle = r;
        } else {
            // The caption takes a column of its own and pushes the edit to the next. DNEUROLOGICAS
            // thus has its label in column 0 and its edit in column 1, and the detail
            // DNEUROLOGICAS2 follows in column 2.
            if (*a.rotulo) {
                g->addWidget(new QLabel(QString::fromUtf8(a.rotulo), pai), linha, col++);
            }
            controle = new ui::DBEdit(f, campo, pai);
            // A detail box without a caption of its own is read by the finding it details.
            if (!*a.rotulo && !ultimaLegenda.isEmpty())
                controle->setAccessibleName(ultimaLegenda);
        }
        // Remembered only from entries with a caption, so a detail edit still finds the caption of
        // its finding. The colon is removed for reading aloud: "Doenças Valvulares:" names its
        // detail box "Doenças Valvulares".
        if (*a.rotulo)
            ultimaLegenda = QString::fromUtf8(a.rotulo).remove(QLatin1Char(':')).trimmed();
        controle->setObjectName(campo);
        g->addWidget(controle, linha, col++);
        // A detail edit follows its flag on the same line; a new item starts a line.
        const bool proximoEhDetalhe = (&a + 1) < std::end(Achados) && a.grupo == (&a + 1)->grupo &&
                                      (&a + 1)->controle == 'E' && !*(&a + 1)->rotulo;
        // DOENTIREOIDE keeps its line open for DOENTIREOIDE2; after that edit the next entry has a
        // caption, so the line is closed and the column goes back to 0.
        if (!proximoEhDetalhe) {
            ++linha;
            col = 0;
        }
    }

    TabImagens = new QWidget;
    auto* li = new QVBoxLayout(TabImagens);
    Imagens = BancoImagensQuadro::Cria(TabImagens);
    li->addWidget(Imagens);

    // The two consultation pages of the earlier record stay in the form, hidden.
    ConsultaEnf = new TConsultaEnf;
    ConsultaEnf->publico = QStringLiteral("CONSULTA PRE-ANESTESICA");
    ConsultaPre = new TConsultaPreAnestesica;
    // addTab makes the tab widget the parent of each page, which is why the pages created without
    // one are deleted along with the form.
    Paginas->addTab(ConsultaEnf, QStringLiteral("Consulta Pré-Anestésica"));
    Paginas->addTab(ConsultaPre, QStringLiteral("Consulta Pré-Anestésica "));
    auto* rolagem = new QScrollArea;
    rolagem->setWidget(TabAvaliacao);
    // Lets the page grow with the visible area instead of staying at its own size; the scroll bars
    // appear when it does not fit.
    rolagem->setWidgetResizable(true);
    Paginas->addTab(rolagem, QStringLiteral("Avaliação Pré-Anestésica "));
    Paginas->addTab(TabOutras, QStringLiteral("Outras Opções"));
    Paginas->addTab(TabImagens, QStringLiteral("Imagens"));
    // Each page as tall as it needs: the images' commands at their page's foot stay in sight.
    ui::sizeToCurrentPage(Paginas);
    // The numbers follow the addTab calls above: 0 and 1 are the consultation pages, 2 the
    // evaluation. A tab added before them shifts all three calls.
    Paginas->setTabVisible(0, false);
    Paginas->setTabVisible(1, false);
    Paginas->setCurrentIndex(2);
    ConsultaEnf->AbreLista(0);
}

// A number above 0 opens that evaluation; 0 or less opens the latest. An edit in progress is
// cancelled first, so its changes are lost, and callers that must keep them have to check the
// state beforehand.
void TConsultaAnestesista::AbreAvaliacao(int indice)
{
    db::DataSet& a = *AvaliacaoPre;
    if (WS_UNIDADE::editando(a))
        a.cancel();
    a.close();
    // Stored as received, so 0 keeps meaning the latest evaluation for the saved handler and for
    // the search by number.
    indiceAberto_ = indice;
    a.sql().setLine(2, indice > 0 ? WS_UNIDADE::CondicaoNumero : WS_UNIDADE::CondicaoUltima);
    a.params().clearValues();
    // The INDICE parameter exists only in the numbered condition, so it is set only in that case.
    if (indice > 0)
        a.param(QStringLiteral("INDICE")).setValue(indice);
    a.open();
    // The opening may already have come here through afterScroll; calling again covers a result
    // without rows, and costs nothing once the right images are open.
    mostraImagens();
}

// Derives the image key from the record's number: evaluation 57 uses "avaliaanest57". With no
// record, or one still without a number, the key is empty, so the images of the previous
// evaluation do not stay on display.
void TConsultaAnestesista::mostraImagens()
{
    if (!Imagens || !AvaliacaoPre->active())
        return;
    // The images belong to the evaluation shown.
    const QString tipo = AvaliacaoPre->isEmpty() || AvaliacaoPre->field(QStringLiteral("INDICE")).isNull()
                             ? QString()
                             : QStringLiteral("avaliaanest") + AvaliacaoPre->field(QStringLiteral("INDICE")).asString();
    // Reopens only when the key has changed or the image dataset is closed, so repeated scroll
    // events on one record do not load the images again.
    if (Imagens->tipoAberto() != tipo || !Imagens->Imag->active())
        Imagens->AbreImagens(tipo);
}

// Keeps the right to include in a member as well, because Imprimir depends on it and is handled
// here and not by the base form.
void TConsultaAnestesista::LeDireitos()
{
    const DireitosPrograma d = DireitosDoAcessoAtual();
    podeIncluir_ = d.incluir;
    setRights(d.incluir, d.alterar, d.excluir);
}

// The base form settles its own buttons first, then those added here are set. The null checks
// allow a call while the constructor has not yet created the dataset or the buttons.
void TConsultaAnestesista::updateButtons()
{
    ui::EntryForm::updateButtons();
    if (!AvaliacaoPre)
        return;
    // Browse also rules out a closed dataset, so isEmpty is only asked of an open one.
    const bool navegando = AvaliacaoPre->state() == db::State::Browse;
    // Printing needs a saved record on display, the right to include, and a function assigned to
    // the print hook.
    if (Imprimir)
        Imprimir->setEnabled(navegando && !AvaliacaoPre->isEmpty() && podeIncluir_ && bool(ImprimeAvaliacaoPreAnestesica()));
    if (BuscaCodigo)
        BuscaCodigo->setEnabled(navegando);
    // Only switches the button off. Since include is what switches it on, altering an existing
    // evaluation does not offer a change of patient.
    if (BuscaPaciente && !WS_UNIDADE::editando(*AvaliacaoPre))
        BuscaPaciente->setEnabled(false);
}

void TConsultaAnestesista::include()
{
    // An empty form (no evaluation yet) has its dataset open on nothing.
    if (!AvaliacaoPre->active())
        AbreAvaliacao();
    ui::EntryForm::include();
    // The state is checked because the base include may return without having started an
    // insertion.
    if (AvaliacaoPre->state() == db::State::Insert)
        BuscaPaciente->setEnabled(true);
}

// Dates carry midnight as their time, so only the day is recorded. Without Dados the user is
// stored as 0.
void TConsultaAnestesista::AvaliacaoPreNewRecord(db::DataSet& ds)
{
    const QDate hoje = QDate::currentDate();
    ds.field(QStringLiteral("DATA")).setValue(QDateTime(hoje, QTime(0, 0)));
    ds.field(QStringLiteral("USER1")).setValue(Dados ? Dados->UsuarioLogado() : 0);
    ds.field(QStringLiteral("DATASINC1")).setValue(QDateTime(hoje, QTime(0, 0)));
}

// Fills the first set of columns if it is still empty and otherwise the second, which each later
// edit overwrites. User and date are decided separately: a record with USER1 but no DATASINC1
// receives USER2 and DATASINC1.
void TConsultaAnestesista::AvaliacaoPreAfterEdit(db::DataSet& ds)
{
    const int usuario = Dados ? Dados->UsuarioLogado() : 0;
    const QDateTime hoje(QDate::currentDate(), QTime(0, 0));
    if (ds.field(QStringLiteral("USER1")).isNull())
        ds.field(QStringLiteral("USER1")).setValue(usuario);
    else
        ds.field(QStringLiteral("USER2")).setValue(usuario);
    if (ds.field(QStringLiteral("DATASINC1")).isNull())
        ds.field(QStringLiteral("DATASINC1")).setValue(hoje);
    else
        ds.field(QStringLiteral("DATASINC2")).setValue(hoje);
}

// Keeps the displayed name in step with the patient's code. A null code, or one that PACIENTE does
// not have, leaves A_NOME as it was.
void TConsultaAnestesista::CODIGOPACChange(db::Field& campo)
{
    if (campo.isNull() || !Dados)
        return;
    // Asked from the database directly, since the joined name is only read again when the
    // evaluation's query is reopened.
    const QVariant nome = Dados->ValorSQL(QStringLiteral("SELECT A_NOME FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"),
                                          {{QStringLiteral("CODIGOPAC"), campo.asInteger()}});
    if (!nome.isNull())
        campo.dataSet().field(QStringLiteral("A_NOME")).setValue(nome);
}

// Runs at each change of the field, during an insertion as well as an edit, so each new text asks
// for the password again.
void TConsultaAnestesista::PROCPROPOSTOChange(db::Field& campo)
{
    db::DataSet& ds = campo.dataSet();
    // The proposed procedure is confirmed by the user's password; without it, nothing of
    // this edit stays.
    if (!Dados || !Dados->LoginDinamico()) {
        // The cancel discards the whole edit, including fields changed before this one. Abort then
        // stops the code that was writing the field, which would otherwise carry on with a record
        // no longer being edited.
        ds.cancel();
        throw db::Abort();
    }
    // Read after the password check, so that it records the user logged in at that point.
    ds.field(QStringLiteral("USER_CRIADOR")).setValue(Dados->UsuarioLogado());
}

// Setting the code triggers CODIGOPACChange, which brings in the name, so nothing else has to be
// copied from the list.
void TConsultaAnestesista::BuscaPacienteClick()
{
    if (!WS_UNIDADE::editando(*AvaliacaoPre))
        return;
    TConsultaListaPac* lista = CriaConsultaListaPac(this);
    lista->TeclaInicial.clear();
    lista->btnIncluirNome->setVisible(false);
    // The state is checked again because the edit may have ended while the list was open.
    if (lista->ShowPaciente() == 1 && WS_UNIDADE::editando(*AvaliacaoPre))
        AvaliacaoPre->field(QStringLiteral("CODIGOPAC")).setValue(int(lista->CodigoPacNo()));
}

void TConsultaAnestesista::BuscaCodigoClick()
{
    // Ignored during an edit, as AbreAvaliacao would cancel it to show the number found.
    if (WS_UNIDADE::editando(*AvaliacaoPre))
        return;
    // The search receives the way to open a number, the test for whether that number exists, and
    // the number now on display, and leaves the actual opening to AbreAvaliacao.
    BuscaPeloCodigo([this](int n) { AbreAvaliacao(n); }, [this] { return AvaliacaoPre->isEmpty(); }, indiceAberto_,
                    QStringLiteral("GEN_AVALIA_ANEST"), QStringLiteral("AVALIA_ANEST"));
}

void TConsultaAnestesista::ImprimirClick()
{
    const auto& imprime = ImprimeAvaliacaoPreAnestesica();
    // Looking at the button applies the conditions set in updateButtons to calls that do not come
    // from a click too.
    if (!imprime || !Imprimir->isEnabled())
        return;
    imprime(this, AvaliacaoPre->field(QStringLiteral("INDICE")).asInteger());
}

void TConsultaAnestesista::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F6) {
        // Guarded because an exception must not leave a Qt event handler. The key is consumed even
        // when the search is ignored during an edit, so the base form does not see F6.
        ui::guarded([this] { BuscaCodigoClick(); });
        return;
    }
    ui::EntryForm::keyPressEvent(e);
}
