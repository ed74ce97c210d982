// The form's layout: the header, the patient strip, the tabs and the bottom bar.
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xBancoImagensQuadro.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/ExceptionGuard.h"
#include "support/ccih/xCCIH.h"
#include "support/ccih/xColunasAntimicrobiano.h"

namespace {
namespace WS_UNIDADE {

// A box on the request's column, named for the rules that reach it.
ui::DBEdit* caixa(db::DataSource* fonte, const QString& coluna, QWidget* pai, const QString& nome)
{
    // The box is bound to its column through the shared data source and belongs to pai, which
    // deletes it.
    auto* e = new ui::DBEdit(fonte, coluna, pai);
    e->setObjectName(nome);
    return e;
}

// The caption before a row's box.
void rotulo(QWidget* pai, const char* texto, QLayout* l)
{
    // Captions are passed as UTF-8 bytes, so accented text has to go through fromUtf8.
    l->addWidget(new QLabel(QString::fromUtf8(texto), pai));
}

}  // namespace WS_UNIDADE
}  // namespace

// Builds the form from top to bottom, and the order matters. The main layout must exist before
// CriaRodape, which fetches it through layout(); the tab pages must exist before the methods that
// fill them; and the header must come before the bottom bar, which connects the header's search
// button. DataSource is used by nearly every control, so it has to be created before this runs.
void TCCIH::CriaTela()
{
    resize(1000, 720);
    auto* layout = new QVBoxLayout(this);
    CriaCabecalho(*layout);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The stretch factor gives the tabs all the spare height, while the header and the bottom bar
    // keep their own.
    layout->addWidget(PageControl1, 1);
    TabPadrao = new QWidget(PageControl1);
    TabOpcionais = new QWidget(PageControl1);
    TabParecer = new QWidget(PageControl1);
    TabImagens = new QWidget(PageControl1);
    PageControl1->addTab(TabPadrao, QStringLiteral("Padrão"));
    PageControl1->addTab(TabOpcionais, QStringLiteral("Informações Opcionais"));
    PageControl1->addTab(TabParecer, QStringLiteral("Parecer"));
    PageControl1->addTab(TabImagens, QStringLiteral("Imagens"));

    CriaPaginaPadrao();
    CriaPaginaOpcionais();
    CriaPaginaParecer();
    // "Imagens": the request's pictures.
    auto* li = new QVBoxLayout(TabImagens);
    // The picture panel is made by its own factory with the tab as parent, and is the only content
    // of this page.
    BancoImagens1 = BancoImagensQuadro::Cria(TabImagens);
    li->addWidget(BancoImagens1);

    CriaRodape(this);
    // Connected last: a QTabWidget already emits currentChanged when its first tab is added, and
    // PageControl1Change would then run on a half-built form.
    ui::connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
}

// The header: the request, its attendance, prescription and date; under it the patient
// strip: name, birth date and sex.
void TCCIH::CriaCabecalho(QVBoxLayout& layout)
{
    namespace d = WS_UNIDADE;
    // The four boxes of this row are bound to the request but read-only, so the user can see its
    // key, attendance, prescription and date without editing them here.
    auto* cabecalho = new QHBoxLayout;
    d::rotulo(this, "Código", cabecalho);
    EditIndice = d::caixa(DataSource, QStringLiteral("INDICE"), this, QStringLiteral("EditIndice"));
    EditIndice->setDataReadOnly(true);
    cabecalho->addWidget(EditIndice);
    // Only created here; its click and the F3 shortcut are both connected in CriaRodape.
    BotaoNome = new QToolButton(this);
    BotaoNome->setObjectName(QStringLiteral("BotaoNome"));
    BotaoNome->setText(QStringLiteral("..."));
    BotaoNome->setToolTip(QStringLiteral("Busca pelo Nome - F3"));
    cabecalho->addWidget(BotaoNome);
    d::rotulo(this, "Atendimento:", cabecalho);
    EditCPS = d::caixa(DataSource, QStringLiteral("CPS"), this, QStringLiteral("EditCPS"));
    EditCPS->setDataReadOnly(true);
    cabecalho->addWidget(EditCPS);
    d::rotulo(this, "Prescrição:", cabecalho);
    EditPrescricao = d::caixa(DataSource, QStringLiteral("PRESCRICAO"), this, QStringLiteral("EditPrescricao"));
    EditPrescricao->setDataReadOnly(true);
    cabecalho->addWidget(EditPrescricao);
    d::rotulo(this, "Data:", cabecalho);
    EditData = d::caixa(DataSource, QStringLiteral("DATA"), this, QStringLiteral("EditData"));
    EditData->setDataReadOnly(true);
    cabecalho->addWidget(EditData);
    cabecalho->addStretch(1);
    layout.addLayout(cabecalho);

    auto* paciente = new QHBoxLayout;
    // Adds a caption and an empty label after it, and returns the empty one so that its text can
    // be set later. The object name goes on the value label, not on the caption.
    const auto valor = [this, paciente](const char* texto, const char* nome) {
        paciente->addWidget(new QLabel(QString::fromUtf8(texto), this));
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nome));
        paciente->addWidget(l);
        return l;
    };
    w_Paciente = valor("Paciente", "w_Paciente");
    w_Nasc = valor("Nasc", "w_Nasc");
    w_Sexo = valor("Sexo no Nascimento", "w_Sexo");
    // The stretch keeps the captions and values together on the left when the window is widened.
    paciente->addStretch(1);
    layout.addLayout(paciente);
}

// "Padrão": the antimicrobials, the treatment, the use, the site and the justification.
void TCCIH::CriaPaginaPadrao()
{
    namespace d = WS_UNIDADE;
    // The page is stacked in rows: the antimicrobial grid, the treatment, the choice groups, the
    // check boxes, the culture result and the two memos. Each row is added to lp once it is
    // complete.
    auto* lp = new QVBoxLayout(TabPadrao);
    auto* gradeSlots = new QGridLayout;
    int c = 0;
    // The headings take row 0, one per column, in the same order as the four controls of each slot
    // below.
    for (const char* t : {"Código", "Antimicrobiano", "Dose Diária", "Via"})
        gradeSlots->addWidget(new QLabel(QString::fromUtf8(t), TabPadrao), 0, c++);
    // One row for each of the five antimicrobial slots. The slot number is used for the object
    // names and the tag, while the column names take the suffix from SufixoAntimicrobiano, so the
    // two numberings need not agree.
    for (int slot = 0; slot < 5; ++slot) {
        const QString s = QString::number(slot);
        const QString n = SufixoAntimicrobiano(slot);
        Codigo[slot] = d::caixa(DataSource, QStringLiteral("CODIGOMED") + n, TabPadrao, QStringLiteral("Codigo") + s);
        // The tag carries the slot, 0 to 4, so that code receiving just the widget can tell which
        // product row it belongs to.
        Codigo[slot]->setProperty("tag", slot);
        // Key presses in the code box reach the form's eventFilter first, which is how F1 can open
        // the product search for this slot.
        Codigo[slot]->installEventFilter(this);
        Antimicrobiano[slot] =
            d::caixa(DataSource, QStringLiteral("ANTIMICROBIANO") + n, TabPadrao, QStringLiteral("Antimicrobiano") + s);
        // The name can't be typed in this box; the code box beside it is the one that accepts
        // input.
        Antimicrobiano[slot]->setDataReadOnly(true);
        DoseDiaria[slot] =
            d::caixa(DataSource, QStringLiteral("DOSEDIARIA") + n, TabPadrao, QStringLiteral("DoseDiaria") + s);
        Via[slot] = new ui::DBComboBox(DataSource, QStringLiteral("VIA") + n, TabPadrao);
        Via[slot]->setObjectName(QStringLiteral("Via") + s);
        // All five slots offer the same list of routes, and up to 15 of them show without
        // scrolling.
        Via[slot]->setItems(Vias());
        Via[slot]->setMaxVisibleItems(15);
        // Rows are shifted by one because of the headings: slot 0 goes to row 1 and slot 4 to row
        // 5.
        gradeSlots->addWidget(Codigo[slot], slot + 1, 0);
        gradeSlots->addWidget(Antimicrobiano[slot], slot + 1, 1);
        gradeSlots->addWidget(DoseDiaria[slot], slot + 1, 2);
        gradeSlots->addWidget(Via[slot], slot + 1, 3);
    }
    lp->addLayout(gradeSlots);

    auto* tratamento = new QHBoxLayout;
    // The captions of this row start as children of the form. Adding the row to lp further down
    // moves them to TabPadrao, so they show and hide with the page.
    d::rotulo(this, "Início", tratamento);
    DataInicio = d::caixa(DataSource, QStringLiteral("DATAINICIO"), TabPadrao, QStringLiteral("DataInicio"));
    // The start date is also watched by the form's eventFilter, unlike the duration and the final
    // date next to it.
    DataInicio->installEventFilter(this);
    tratamento->addWidget(DataInicio);
    d::rotulo(this, "Tempo", tratamento);
    Tempo = d::caixa(DataSource, QStringLiteral("TEMPO"), TabPadrao, QStringLiteral("Tempo"));
    tratamento->addWidget(Tempo);
    d::rotulo(this, "Final", tratamento);
    DataFinal = d::caixa(DataSource, QStringLiteral("DATAFINAL"), TabPadrao, QStringLiteral("DataFinal"));
    tratamento->addWidget(DataFinal);
    d::rotulo(this, "CID", tratamento);
    CID1 = d::caixa(DataSource, QStringLiteral("CID1"), TabPadrao, QStringLiteral("CID1"));
    tratamento->addWidget(CID1);
    tratamento->addStretch(1);
    lp->addLayout(tratamento);

    auto* escolhas = new QHBoxLayout;
    Uso = new ui::DBRadioGroup(QStringLiteral(" Uso "), TabPadrao);
    Uso->setObjectName(QStringLiteral("Uso"));
    // The first list is what the user reads and the second what is stored, matched by position:
    // "Uso Profilatico" is stored as P.
    Uso->setItems({QStringLiteral("Uso Terapêutico"), QStringLiteral("Uso Profilatico")},
                  {QStringLiteral("T"), QStringLiteral("P")});
    // This column holds either choice, T or P, despite being named after the therapeutic one.
    Uso->bind(DataSource, QStringLiteral("USOTERAPEUTICO"));
    escolhas->addWidget(Uso);
    TipoInfeccao = new ui::DBRadioGroup(QStringLiteral(" Tipo de Infecção "), TabPadrao);
    TipoInfeccao->setObjectName(QStringLiteral("TipoInfeccao"));
    // Stored as H for hospital-acquired and C for community-acquired infection.
    TipoInfeccao->setItems({QStringLiteral("Hospitalar"), QStringLiteral("Comunitária")},
                           {QStringLiteral("H"), QStringLiteral("C")});
    TipoInfeccao->bind(DataSource, QStringLiteral("TIPOINFECCAO"));
    escolhas->addWidget(TipoInfeccao);
    Infeccao = new ui::DBRadioGroup(QStringLiteral(" Infecção (Escolha obrigatória)"), TabPadrao);
    Infeccao->setObjectName(QStringLiteral("Infeccao"));
    // The texts and codes come from two separate lists matched by position, so an entry added to
    // one needs its partner at the same place in the other.
    Infeccao->setItems(TextosInfeccao(), CodigosInfeccao());
    Infeccao->setColumns(3);
    // The infection site is stored in USOPROFILATICO. The column's name suggests the kind of use,
    // which is kept in USOTERAPEUTICO instead.
    Infeccao->bind(DataSource, QStringLiteral("USOPROFILATICO"));
    escolhas->addWidget(Infeccao, 1);
    lp->addLayout(escolhas);

    auto* marcas = new QHBoxLayout;
    // Builds a titled group of check boxes from pairs of caption and column, adds it to the row
    // and returns it. Each box is named "Check" plus its column, which lets a caller find a single
    // one again.
    const auto grupoMarcas = [this, marcas](const char* titulo, std::initializer_list<std::pair<const char*, const char*>> itens) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), TabPadrao);
        auto* lg = new QGridLayout(g);
        int i = 0;
        ui::DBCheckBox* ultimo = nullptr;
        for (const auto& [texto, coluna] : itens) {
            ultimo = new ui::DBCheckBox(QString::fromUtf8(texto), DataSource, QString::fromLatin1(coluna), g);
            ultimo->setObjectName(QStringLiteral("Check") + QString::fromLatin1(coluna));
            // Fills three boxes per row: the fifth item has i = 4, so it lands in row 1, column 1.
            lg->addWidget(ultimo, i / 3, i % 3);
            ++i;
        }
        marcas->addWidget(g);
        return g;
    };
    grupoMarcas(" Culturas ", {{"Ferida Cirúrgica", "FERIDACIRURGICA"},
                               {"Nenhuma", "NENHUMA"},
                               {"Urina", "URINA"},
                               {"Sangue", "SANGUE"},
                               {"Liquor", "LIQUOR"},
                               {"Secre. Traqueal", "SECRETRAQUEAL"},
                               {"Lavado Bronco Alveolar", "LAVADOBRONCOALVEOLAR"},
                               {"Outros Especificar", "OUTROS"},
                               {"Ponta de Cateter", "PONTACATETER"}});
    // This group is kept because one of its boxes, found just below, controls the clearance group.
    QGroupBox* comorbidades = grupoMarcas(" Comorbidades ", {{"DM", "DM"},
                                                             {"HAS", "HAS"},
                                                             {"Quimioterapia", "QUIMOTERAPIA"},
                                                             {"Irenal", "IRENAL"},
                                                             {"Corticoide", "CORTICOIDE"},
                                                             {"Outra", "OUTRA"}});
    // Found by the name grupoMarcas gave it. Renaming the IRENAL column or the "Check" prefix
    // would make this null and break the connection made below.
    Irenal = comorbidades->findChild<ui::DBCheckBox*>(QStringLiteral("CheckIRENAL"));
    // Weight and creatinine are stored with the request, while the estimated clearance is only a
    // label with no column behind it.
    GroupClearance = new QGroupBox(QStringLiteral("Clearance estimado"), TabPadrao);
    GroupClearance->setObjectName(QStringLiteral("GroupClearance"));
    auto* lcl = new QHBoxLayout(GroupClearance);
    lcl->addWidget(new QLabel(QStringLiteral("Peso"), GroupClearance));
    Peso = d::caixa(DataSource, QStringLiteral("PESO"), GroupClearance, QStringLiteral("Peso"));
    lcl->addWidget(Peso);
    lcl->addWidget(new QLabel(QStringLiteral("Creatinina"), GroupClearance));
    // The box is called Creatinina, but its column is CREATININA1.
    Creatinina = d::caixa(DataSource, QStringLiteral("CREATININA1"), GroupClearance, QStringLiteral("Creatinina"));
    lcl->addWidget(Creatinina);
    LabelClearance = new QLabel(GroupClearance);
    LabelClearance->setObjectName(QStringLiteral("LabelClearance"));
    lcl->addWidget(LabelClearance);
    // Starts hidden, and setVisible(false) on the group hides its boxes and label with it.
    GroupClearance->setVisible(false);
    marcas->addWidget(GroupClearance);
    // The clicked signal comes from user action and not from setChecked, so this covers only the
    // user's own click. When the box changes because another request became current, the group's
    // visibility has to be updated separately.
    ui::connect(Irenal, &QCheckBox::clicked, this, [this] { GroupClearance->setVisible(Irenal->isChecked()); });
    lp->addLayout(marcas);

    auto* cultura = new QHBoxLayout;
    d::rotulo(this, "Resultado da Cultura", cultura);
    // The culture result is kept in PATOGENO1, and its box takes the remaining width of the row.
    ResultadoCultura = d::caixa(DataSource, QStringLiteral("PATOGENO1"), TabPadrao, QStringLiteral("ResultadoCultura"));
    cultura->addWidget(ResultadoCultura, 1);
    lp->addLayout(cultura);

    // The group is kept as a member, unlike the diagnosis group below, so its title or visibility
    // can be changed after the form is built.
    GroupJustificativa = new QGroupBox(QStringLiteral(" Procedimento Cirurgia"), TabPadrao);
    GroupJustificativa->setObjectName(QStringLiteral("GroupJustificativa"));
    auto* lj = new QVBoxLayout(GroupJustificativa);
    // The justification text is stored in PROCEDIMENTO.
    Justificativa = new ui::DBMemo(DataSource, QStringLiteral("PROCEDIMENTO"), GroupJustificativa);
    Justificativa->setObjectName(QStringLiteral("Justificativa"));
    lj->addWidget(Justificativa);
    lp->addWidget(GroupJustificativa);
    auto* gd = new QGroupBox(QStringLiteral(" Diagnóstico de base, tempo de internamento, comorbidades "), TabPadrao);
    auto* ld = new QVBoxLayout(gd);
    Diagnostico = new ui::DBMemo(DataSource, QStringLiteral("DIAGNOSTICO"), gd);
    Diagnostico->setObjectName(QStringLiteral("Diagnostico"));
    ld->addWidget(Diagnostico);
    lp->addWidget(gd);
}

// "Informações Opcionais": the dates again and the attendance's requests.
void TCCIH::CriaPaginaOpcionais()
{
    namespace d = WS_UNIDADE;
    // This page adds no data of its own: it repeats two dates from the first page and lists the
    // requests of the same dataset.
    auto* lo = new QVBoxLayout(TabOpcionais);
    auto* datas = new QHBoxLayout;
    d::rotulo(this, "Início", datas);
    // Bound to the same column and data source as DataInicio on the first page, so both boxes show
    // one value. This copy has no event filter, so the form's key handling for the first box
    // doesn't apply here.
    DataInicio2 = d::caixa(DataSource, QStringLiteral("DATAINICIO"), TabOpcionais, QStringLiteral("DataInicio2"));
    datas->addWidget(DataInicio2);
    d::rotulo(this, "Final", datas);
    DataFinal2 = d::caixa(DataSource, QStringLiteral("DATAFINAL"), TabOpcionais, QStringLiteral("DataFinal2"));
    datas->addWidget(DataFinal2);
    datas->addStretch(1);
    lo->addLayout(datas);
    // The grid shares the data source with the edit boxes, so selecting a row makes that request
    // current for the whole form.
    GradeFichas = new ui::DBGrid(DataSource, TabOpcionais);
    GradeFichas->setObjectName(QStringLiteral("GradeFichas"));
    // The grid serves to browse and select; values are changed in the boxes of the other pages.
    GradeFichas->setGridReadOnly(true);
    // Only the first antimicrobial slot is listed, through the columns without a suffix, so a
    // request with several drugs shows just one here.
    for (const char* coluna : {"INDICE", "CPS", "ANTIMICROBIANO", "CID1", "DOSEDIARIA", "VIA", "TEMPO", "MEDICOCCIH"})
        GradeFichas->addColumn(QString::fromLatin1(coluna));
    lo->addWidget(GradeFichas, 1);
}

// "Parecer": the committee's opinion and the validity the plan grants.
void TCCIH::CriaPaginaParecer()
{
    namespace d = WS_UNIDADE;
    // The opinion and the validity belong to the same request record as the first page, so they
    // are edited, confirmed or cancelled together with it.
    auto* lpa = new QVBoxLayout(TabParecer);
    auto* painel = new QGroupBox(QStringLiteral("Validação / Parecer CCIH"), TabParecer);
    auto* lpp = new QVBoxLayout(painel);
    // The opinion's text is stored in PARECER2.
    MemoParecer = new ui::DBMemo(DataSource, QStringLiteral("PARECER2"), painel);
    MemoParecer->setObjectName(QStringLiteral("MemoParecer"));
    lpp->addWidget(MemoParecer);
    auto* validade = new QHBoxLayout;
    validade->addWidget(new QLabel(QStringLiteral("Validade da Ficha indicada pelo convênio"), painel));
    Validade = d::caixa(DataSource, QStringLiteral("VALIDADE"), painel, QStringLiteral("Validade"));
    // Lets the form's eventFilter see F1 in this box before the box handles it.
    Validade->installEventFilter(this);
    validade->addWidget(Validade);
    validade->addStretch(1);
    lpp->addLayout(validade);
    lpa->addWidget(painel);
}

// Creates the bottom bar and connects the form's buttons, including the header's search button. It
// must run after CriaCabecalho, because BotaoNome has to exist, and after the main layout is set.
void TCCIH::CriaRodape(QWidget* pai)
{
    auto* barra = new QHBoxLayout;
    // Each call appends its button to the bar, so the order of the calls below is the order on
    // screen.
    const auto botao = [pai, barra](const char* texto, const char* nome) {
        auto* b = new QPushButton(QString::fromUtf8(texto), pai);
        b->setObjectName(QString::fromLatin1(nome));
        barra->addWidget(b);
        return b;
    };
    Primeiro = botao("|<", "Primeiro");
    Anterior = botao("<", "Anterior");
    Proximo = botao(">", "Proximo");
    Ultimo = botao(">|", "Ultimo");
    Incluir = botao("Incluir", "Incluir");
    Alterar = botao("Alterar", "Alterar");
    Excluir = botao("Excluir", "Excluir");
    Confirmar = botao("Confirmar", "Confirmar");
    NaoConfirmar = botao("Cancelar", "NaoConfirmar");
    // Hands the nine navigation and editing buttons over by position; swapping two arguments would
    // give a button another one's treatment.
    CarregaBotoesNavegacao(Primeiro, Anterior, Proximo, Ultimo, Incluir, Alterar, Excluir, Confirmar, NaoConfirmar);
    Imprimir = botao("Finalizar", "Imprimir");
    // The picture is looked up beside the program, not in the working directory. If it isn't
    // there, the button simply keeps its text.
    const QString figura = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("figuras/Print1.bmp"));
    if (QFile::exists(figura))
        Imprimir->setIcon(QIcon(figura));
    // Read at printing time by both layouts: checked prints directly, unchecked opens a preview.
    DiretoImpressora = new QCheckBox(QStringLiteral("Direto p/ Impressora"), pai);
    DiretoImpressora->setObjectName(QStringLiteral("DiretoImpressora"));
    barra->addWidget(DiretoImpressora);
    LabelImprimindo = new QLabel(QStringLiteral("Imprimindo... (Obrigatório para Fechar)"), pai);
    barra->addWidget(LabelImprimindo);
    // Starts empty; it is named so that it can be found and given its text later.
    LabelEstado = new QLabel(pai);
    LabelEstado->setObjectName(QStringLiteral("LabelEstado"));
    barra->addWidget(LabelEstado);
    barra->addStretch(1);
    // Created after the stretch, so it sits alone at the right end, apart from the other buttons.
    assinatura = botao("Assinatura Avançada", "assinatura");
    // The cast relies on CriaTela having installed a QVBoxLayout on the form. With another kind of
    // layout it would be undefined behaviour, as static_cast checks nothing at run time.
    static_cast<QVBoxLayout*>(layout())->addLayout(barra);

    // Navigation in time over the newest-first list: oldest, previous, next, newest.
    ui::connect(Primeiro, &QPushButton::clicked, this, [this] { ccih->last(); });
    // The list runs from newest to oldest, so going back in time means moving forward in the
    // dataset. With requests 30, 20 and 10 listed and 20 current, this button goes to 10 and
    // Proximo to 30.
    ui::connect(Anterior, &QPushButton::clicked, this, [this] { ccih->next(); });
    ui::connect(Proximo, &QPushButton::clicked, this, [this] { ccih->prior(); });
    ui::connect(Ultimo, &QPushButton::clicked, this, [this] { ccih->first(); });
    ui::connect(Incluir, &QPushButton::clicked, this, [this] { IncluirClick(); });
    ui::connect(Alterar, &QPushButton::clicked, this, [this] { AlterarClick(); });
    ui::connect(Excluir, &QPushButton::clicked, this, [this] { ExcluirClick(); });
    ui::connect(Confirmar, &QPushButton::clicked, this, [this] { ConfirmarClick(); });
    ui::connect(NaoConfirmar, &QPushButton::clicked, this, [this] { NaoConfirmarClick(); });
    // Goes through the same handler that assinaturaClick calls, but with the signing mode at 0, so
    // a plain click writes no PDF.
    ui::connect(Imprimir, &QPushButton::clicked, this, [this] { ImprimirClick(); });
    ui::connect(assinatura, &QPushButton::clicked, this, [this] { assinaturaClick(); });
    ui::connect(BotaoNome, &QToolButton::clicked, this, [this] { BotaoNomeClick(); });
    // F3 runs the same search as the header's button. The shortcut's parent is the form, so it
    // works from whichever control has the focus and is deleted with the form.
    ui::connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, [this] { BotaoNomeClick(); });
}
