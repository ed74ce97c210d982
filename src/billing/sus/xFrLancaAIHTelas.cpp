// The frame's controls: the button bar and the five tabs, their lookups and keys.
#include "billing/sus/xFrLancaAIH.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>

#include "core/xParametros.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/ui/DBCheckBox.h"
#include "platform/ui/DBComboBox.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DataGridModel.h"

namespace {

// Makes a button whose tooltip is set only when a hint text is given, so callers that leave out
// the third argument get a button without one. The button belongs to its parent widget, which
// deletes it, and the click is connected by the caller.
QPushButton* botao(const QString& texto, QWidget* dono, const QString& dica = {})
{
    auto* b = new QPushButton(texto, dono);
    if (!dica.isEmpty())
        b->setToolTip(dica);
    return b;
}

// A row of a form: a caption and one or more controls.
QWidget* linha(std::initializer_list<QWidget*> controles, QWidget* dono)
{
    // The wrapper takes over the controls: whatever parent they were created with, they end up as
    // children of this widget and are deleted with it. Code that needs a control later keeps its
    // own pointer, as the members set by the tab builders do.
    auto* w = new QWidget(dono);
    auto* l = new QHBoxLayout(w);
    // Without zero margins each composed row would sit further in and stand taller than the rows
    // that hold a single control.
    l->setContentsMargins(0, 0, 0, 0);
    for (QWidget* c : controles) {
        c->setParent(w);
        l->addWidget(c);
    }
    return w;
}

// Odd rows light blue with black text, as the diagnosis and registry lists show them.
void listrasAzuis(ui::DBGrid* grade)
{
    // Rows with an even index return with the style untouched and so keep the grid's own colours.
    // The foreground is set together with the background, so the text stays readable on the light
    // blue whatever the palette is.
    grade->setCellStyle([](int linha, int, ui::CellStyle& estilo) {
        if (linha % 2 == 1) {
            estilo.background = QColor(0xDF, 0xEE, 0xFF);
            estilo.foreground = Qt::black;
        }
    });
}

}  // namespace

// Builds an editor bound to one column of the AIH record through DSCPSSUSAIH. The object name is
// derived from the column, for example "EdAIH_DT_SAI". Several columns, that one included, have an
// editor on two tabs, so a search by object name can find more than one widget; use the member
// pointers where they exist.
ui::DBEdit* TFrLancaAIH::edita(const char* campo, QWidget* dono)
{
    // The column name is read as Latin-1, so the names passed in should stay plain ASCII.
    auto* e = new ui::DBEdit(DSCPSSUSAIH, QString::fromLatin1(campo), dono);
    e->setObjectName(QStringLiteral("Ed") + QString::fromLatin1(campo));
    return e;
}

// The combo box counterpart of edita(). It offers the entries of a code list, while the
// translation between a shown entry and the stored code is done by the get and set handlers that
// LigaValidacoes puts on the field, not by the box.
ui::DBComboBox* TFrLancaAIH::lista(const char* campo, const aih::ListaCodigos& codigos, QWidget* dono)
{
    auto* c = new ui::DBComboBox(dono);
    c->setObjectName(QStringLiteral("CB") + QString::fromLatin1(campo));
    // The entries are loaded before the box is bound to its column, so the list is already filled
    // when the first value arrives from the data source.
    c->setItems(codigos.entradas);
    c->setDataSource(DSCPSSUSAIH);
    c->setDataField(QString::fromLatin1(campo));
    return c;
}

// Builds the whole frame: the button bar on top and the tab control below it. The builders fill
// the member pointers that eventFilter and MostraRegistro compare or dereference, so it has to run
// before a record is shown.
void TFrLancaAIH::CriaTelas()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(CriaBarra());
    PageControlIAH = new QTabWidget(this);
    PageControlIAH->setObjectName(QStringLiteral("PageControlIAH"));
    // All five pages are built before the first one is added, so controls that belong to different
    // tabs exist together by the time the tab control starts to change pages.
    TabPaciente = CriaTabPaciente();
    TabInternacao = CriaTabInternacao();
    TabCidSecundario = CriaTabCidSecundario();
    TabProcedimentos = CriaTabProcedimentos();
    TabRegistroCivil = CriaTabRegistroCivil();
    // The order of these calls fixes the index that TabMudou receives: 0 is the patient page, 1
    // the admission, 2 the secondary diagnoses, 3 the procedures and 4 the civil registry. Moving
    // or inserting a page shifts these numbers.
    PageControlIAH->addTab(TabPaciente, QStringLiteral("Dados do Paciente"));
    PageControlIAH->addTab(TabInternacao, QStringLiteral("Identificação da Internação"));
    PageControlIAH->addTab(TabCidSecundario, QStringLiteral("CID Secundário"));
    PageControlIAH->addTab(TabProcedimentos, QStringLiteral("Procedimentos Realizados"));
    PageControlIAH->addTab(TabRegistroCivil, QStringLiteral("Registro Civil"));
    // Connected after the pages are added, because a QTabWidget emits currentChanged when its
    // first page goes in. Connected earlier, TabMudou would already run while the frame is still
    // being built.
    connect(PageControlIAH, &QTabWidget::currentChanged, this, [this](int i) { TabMudou(i); });
    raiz->addWidget(PageControlIAH);
}

// Builds the bar and returns it for CriaTelas to place. The buttons are kept in members so that
// other methods of the frame can reach them after construction.
QWidget* TFrLancaAIH::CriaBarra()
{
    PanelMenuAIH = new QWidget(this);
    PanelMenuAIH->setObjectName(QStringLiteral("PanelMenuAIH"));
    auto* l = new QHBoxLayout(PanelMenuAIH);
    BotaoIncluir = botao(QStringLiteral("Incluir"), PanelMenuAIH, QStringLiteral("Incluir"));
    BotaoSalvar = botao(QStringLiteral("Salvar"), PanelMenuAIH, QStringLiteral("Salvar"));
    BotaoCancelar = botao(QStringLiteral("Cancelar"), PanelMenuAIH, QStringLiteral("Cancelar"));
    BotaoExcluir = botao(QStringLiteral("Excluir"), PanelMenuAIH, QStringLiteral("Excluir"));
    BotaoAlterar = botao(QStringLiteral("Modificar"), PanelMenuAIH, QStringLiteral("Modificar"));
    BotaoAuditoria = botao(QStringLiteral("Auditoria - F12"), PanelMenuAIH, QStringLiteral("Auditoria - F12"));
    BotaoVoltar = botao(QStringLiteral("Voltar"), PanelMenuAIH, QStringLiteral("Voltar"));
    BotaoAvancar = botao(QStringLiteral("Avançar"), PanelMenuAIH, QStringLiteral("Avançar"));
    // The order in this list is the order on screen, from left to right. A button created above
    // but left out here would have a parent yet no place in the layout.
    for (QPushButton* b : {BotaoIncluir, BotaoSalvar, BotaoCancelar, BotaoExcluir, BotaoAlterar, BotaoAuditoria,
                           BotaoVoltar, BotaoAvancar})
        l->addWidget(b);
    l->addStretch();
    // The frame is passed as the context object of each connection, so Qt drops the connection
    // when the frame is destroyed and the captured pointer is not used after that.
    connect(BotaoIncluir, &QPushButton::clicked, this, [this] { BotaoIncluirClick(); });
    connect(BotaoSalvar, &QPushButton::clicked, this, [this] { BotaoSalvarClick(); });
    connect(BotaoCancelar, &QPushButton::clicked, this, [this] { BotaoCancelarClick(); });
    connect(BotaoExcluir, &QPushButton::clicked, this, [this] { BotaoExcluirClick(); });
    connect(BotaoAlterar, &QPushButton::clicked, this, [this] { BotaoAlterarClick(); });
    // The same action is reachable with F12 through keyPressEvent, so a change in
    // BotaoAuditoriaClick affects both ways in.
    connect(BotaoAuditoria, &QPushButton::clicked, this, [this] { BotaoAuditoriaClick(); });
    connect(BotaoVoltar, &QPushButton::clicked, this, [this] { BotaoVoltarClick(); });
    connect(BotaoAvancar, &QPushButton::clicked, this, [this] { BotaoAvancarClick(); });
    return PanelMenuAIH;
}

// Builds the patient page: a header group for the AIH itself and a group for the patient. Captions
// and controls that must vanish together are put in panels of their own, which MostraRegistro
// later shows or hides.
QWidget* TFrLancaAIH::CriaTabPaciente()
{
    auto* aba = new QWidget(this);
    auto* raiz = new QVBoxLayout(aba);

    // The header band: number, type, presentation, block, discharge, issuing body, count.
    auto* cabecalho = new QGroupBox(aba);
    auto* c = new QFormLayout(cabecalho);
    EdNumAIH = edita("AIH_NUM_AIH", cabecalho);
    BtBuscarAIH = botao(QStringLiteral("Buscar pelo Nº da AIH"), cabecalho);
    // The procedures page has a second button with this same handler, so the search can be started
    // from either page.
    connect(BtBuscarAIH, &QPushButton::clicked, this, [this] { BuscarAIHClick(); });
    LabelNumAIHs = new QLabel(QStringLiteral("nº AIHs: 0"), cabecalho);
    c->addRow(QStringLiteral("Nº da AIH"), linha({EdNumAIH, BtBuscarAIH, LabelNumAIHs}, cabecalho));
    CBIdent = lista("AIH_IDENT", aih::Ident(), cabecalho);
    c->addRow(QStringLiteral("Tipo"), CBIdent);
    EdApresentacao = edita("AIH_APRES", cabecalho);
    c->addRow(QStringLiteral("Apresentação"), EdApresentacao);
    c->addRow(QStringLiteral("Bloco AIH"), edita("LOTE", cabecalho));
    // The discharge date has another editor on the admission page. Both are bound to the same
    // column, so the check on AIH_DT_SAI covers a value typed in either.
    c->addRow(QStringLiteral("Alta"), edita("AIH_DT_SAI", cabecalho));
    c->addRow(QStringLiteral("Orgão Emissor"), edita("AIH_ORG_EMISSOR", cabecalho));
    raiz->addWidget(cabecalho);

    auto* pac = new QGroupBox(aba);
    auto* p = new QFormLayout(pac);
    p->addRow(QStringLiteral("Nome"), edita("AIH_PAC_NOME", pac));
    p->addRow(QStringLiteral("Nascimento"), edita("AIH_PAC_DT_NASC", pac));
    p->addRow(QStringLiteral("Mãe"), edita("AIH_PAC_NOME_MAE", pac));
    auto* resp = edita("AIH_NOME_RESP", pac);
    // The responsible person's name is shown but cannot be typed over here.
    resp->setReadOnly(true);
    p->addRow(QStringLiteral("Responsável"), resp);
    p->addRow(QStringLiteral("Cartão SUS/CPF"), edita("AIH_PAC_CNS", pac));
    CBSexo = lista("AIH_PAC_SEXO", aih::Sexo(), pac);
    p->addRow(QStringLiteral("Sexo"), CBSexo);
    SBLogradouro = botao(QStringLiteral("..."), pac);
    connect(SBLogradouro, &QPushButton::clicked, this, [this] { BuscaLogradouro(); });
    p->addRow(QStringLiteral("Tipo Logradouro"), linha({edita("AIH_PAC_COD_LOGR", pac), SBLogradouro}, pac));
    p->addRow(QStringLiteral("Logradouro"), edita("AIH_PAC_LOGR", pac));
    p->addRow(QStringLiteral("Número"), edita("AIH_PAC_NUMERO", pac));
    p->addRow(QStringLiteral("Complemento"), edita("AIH_PAC_COMPL", pac));
    p->addRow(QStringLiteral("Bairro"), edita("AIH_PAC_BAIRRO", pac));
    BtPesquisarCEP = botao(QStringLiteral("Pesquisar CEP na Internet"), pac);
    connect(BtPesquisarCEP, &QPushButton::clicked, this, [this] { PesquisarCEPClick(); });
    p->addRow(QStringLiteral("CEP"), linha({edita("AIH_PAC_CEP", pac), BtPesquisarCEP}, pac));
    EdMunicipio = edita("AIH_PAC_MUNICIPIO", pac);
    // The filter lets eventFilter catch F1 in this editor while the record is being edited. The
    // button beside it calls the same search with true, the key with false.
    EdMunicipio->installEventFilter(this);
    SBMunicipio = botao(QStringLiteral("..."), pac);
    connect(SBMunicipio, &QPushButton::clicked, this, [this] { BuscaMunicipio(true); });
    // This small grid shows the rows of the municipality dataset, which RecarregaMunicipios
    // narrows to the state of the record. The height limit of 80 keeps it from stretching the form
    // row it shares with the editor and button.
    auto* listaMunicipios = new ui::DBGrid(DSMunicipio, pac);
    listaMunicipios->addColumn(QStringLiteral("MUNNOMEX"), QStringLiteral("Município"), 200);
    listaMunicipios->setMaximumHeight(80);
    p->addRow(QStringLiteral("Município"), linha({EdMunicipio, SBMunicipio, listaMunicipios}, pac));
    p->addRow(QStringLiteral("UF"), edita("AIH_PAC_UF", pac));
    // The label is filled from two places: the check on AIH_PAC_NACIO sets it when a code is
    // accepted, and MostraRegistro sets it when a record is displayed.
    LabelNacionalidade = new QLabel(pac);
    p->addRow(QStringLiteral("Nacionalidade"), linha({edita("AIH_PAC_NACIO", pac), LabelNacionalidade}, pac));
    CBRacaCor = lista("AIH_PAC_RACA_COR", aih::RacaCor(), pac);
    // The box is bound as read-only, so the colour stored in the record is displayed but is not
    // changed from this list.
    CBRacaCor->setDataReadOnly(true);
    p->addRow(QStringLiteral("Raça/Cor"), CBRacaCor);
    CBTipoDoc = lista("AIH_PAC_TIPO_DOC", aih::TipoDoc(), pac);
    p->addRow(QStringLiteral("Tipo Documento"), linha({CBTipoDoc, edita("AIH_PAC_DOC", pac)}, pac));
    CBInstrucao = lista("AIH_LQ_INSTR", aih::Instrucao(), pac);
    p->addRow(QStringLiteral("Instrução"), CBInstrucao);
    // The caption lives inside the panel, next to the editor and button, so hiding the panel hides
    // the whole line. A caption passed to addRow would be a separate label and stay on screen.
    PainelCidLaqueadura = new QWidget(pac);
    {
        auto* l = new QHBoxLayout(PainelCidLaqueadura);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("CID Laqueadura"), PainelCidLaqueadura));
        l->addWidget(edita("AIH_LQ_CID_IND", PainelCidLaqueadura));
        SBCidLaqueadura = botao(QStringLiteral("..."), PainelCidLaqueadura);
        connect(SBCidLaqueadura, &QPushButton::clicked, this, [this] { BuscaCID("AIH_LQ_CID_IND", false); });
        l->addWidget(SBCidLaqueadura);
    }
    p->addRow(PainelCidLaqueadura);
    CBMetodo1 = lista("AIH_LQ_METODO1", aih::Metodo(), pac);
    BtLimpaMetodo1 = botao(QStringLiteral("X"), pac, QStringLiteral("Excluir"));
    // Clears the column by writing a null. Outside an edit the click does nothing, because a write
    // needs the record in an editing state.
    connect(BtLimpaMetodo1, &QPushButton::clicked, this, [this] {
        if (Editando())
            CPSSUSAIH->field(QStringLiteral("AIH_LQ_METODO1")).setValue(QVariant());
    });
    p->addRow(QStringLiteral("Met. Contraceptivo"), linha({CBMetodo1, BtLimpaMetodo1}, pac));
    // Has its own panel because its visibility follows a different rule from the other panels:
    // MostraRegistro hides it for one combination of sex, SUS group and main procedure, not for
    // every male patient.
    PainelMetodo2 = new QWidget(pac);
    {
        auto* l = new QHBoxLayout(PainelMetodo2);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("Met. Contraceptivo (Laq.)"), PainelMetodo2));
        CBMetodo2 = lista("AIH_LQ_METODO2", aih::Metodo(), PainelMetodo2);
        l->addWidget(CBMetodo2);
        BtLimpaMetodo2 = botao(QStringLiteral("X"), PainelMetodo2, QStringLiteral("Excluir"));
        connect(BtLimpaMetodo2, &QPushButton::clicked, this, [this] {
            if (Editando())
                CPSSUSAIH->field(QStringLiteral("AIH_LQ_METODO2")).setValue(QVariant());
        });
        l->addWidget(BtLimpaMetodo2);
    }
    p->addRow(PainelMetodo2);
    // Hidden for male patients together with the prenatal panel, the sterilisation diagnosis panel
    // and the childbirth group of the admission page.
    PainelAltoRisco = new QWidget(pac);
    {
        auto* l = new QHBoxLayout(PainelAltoRisco);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("Gestação Alto Risco"), PainelAltoRisco));
        CBAltoRisco = lista("AIH_LQ_GESTANTE_ALTO_RISCO", aih::AltoRisco(), PainelAltoRisco);
        l->addWidget(CBAltoRisco);
    }
    p->addRow(PainelAltoRisco);
    PainelPreNatal = new QWidget(pac);
    {
        auto* l = new QHBoxLayout(PainelPreNatal);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(new QLabel(QStringLiteral("Inscrição da Gestante no Pré-Natal(SISPRENATAL)"), PainelPreNatal));
        // The prenatal number is also editable in the childbirth group of the admission page,
        // bound to the same column.
        l->addWidget(edita("AIH_PRE_NATAL", PainelPreNatal));
    }
    p->addRow(PainelPreNatal);
    EdTratamento = edita("TRATAMENTO", pac);
    // For this editor the filter handles F1, which opens the treatment search, and both Enter
    // keys, which move the focus on.
    EdTratamento->installEventFilter(this);
    auto* listaTratamentos = new ui::DBGrid(DSTratamento, pac);
    listaTratamentos->addColumn(QStringLiteral("NOME"), QStringLiteral("Tratamento"), 200);
    listaTratamentos->setMaximumHeight(80);
    p->addRow(QStringLiteral("Tratamento"), linha({EdTratamento, listaTratamentos}, pac));
    BtImportaAIH = botao(QStringLiteral("Importar Autorizador"), pac);
    connect(BtImportaAIH, &QPushButton::clicked, this, [this] { BtImportaAIHClick(); });
    ProgressBar1 = new QProgressBar(pac);
    ProgressBar1->setValue(0);
    p->addRow(linha({BtImportaAIH, ProgressBar1}, pac));
    raiz->addWidget(pac);
    return aba;
}

// Builds the admission page: professionals, procedures, diagnoses, dates, newborn data, the
// release boxes and the groups for external causes and childbirth. Most editors here that open a
// lookup by key are kept in members, since eventFilter recognises them by pointer.
QWidget* TFrLancaAIH::CriaTabInternacao()
{
    auto* aba = new QWidget(this);
    auto* f = new QFormLayout(aba);
    // Builds one CPF row. The button goes out through the reference parameter, and the editor
    // through the optional pointer, which is null for a caller that has no later use for it.
    auto cpf = [this, aba](const char* campo, QPushButton*& b, ui::DBEdit** edit) {
        ui::DBEdit* e = edita(campo, aba);
        if (edit)
            *edit = e;
        b = botao(QStringLiteral("..."), aba);
        return linha({e, b}, aba);
    };
    f->addRow(QStringLiteral("CPF do Autorizador"), cpf("AIH_DOC_MED_AUTORIZADOR", SpeedButton14, &EdCpfAutorizador));
    f->addRow(QStringLiteral("CPF do Prof. Resp."), cpf("AIH_DOC_MED_RESP", SpeedButton13, &EdCpfResponsavel));
    // Null is passed because no event filter is installed on the requesting professional's CPF;
    // its lookup is opened by the button alone.
    f->addRow(QStringLiteral("CPF do Prof. Solic."), cpf("AIH_DOC_MED_SOLIC", SpeedButton12, nullptr));
    // These connections must follow the three rows above, since the button members get their
    // values inside the cpf helper.
    connect(SpeedButton12, &QPushButton::clicked, this, [this] { SpeedButton12Click(); });
    connect(SpeedButton13, &QPushButton::clicked, this, [this] { SpeedButton13Click(); });
    connect(SpeedButton14, &QPushButton::clicked, this, [this] { SpeedButton14Click(); });
    // The two editors react to different events: the authoriser's opens the doctor search on F1 or
    // a letter, the responsible professional's reacts to a double click.
    EdCpfAutorizador->installEventFilter(this);
    EdCpfResponsavel->installEventFilter(this);
    EdMed1 = edita("MED1", aba);
    EdMed2 = edita("MED2", aba);
    // Besides the key handling, a doctor code written to either column makes its change handler
    // fill the matching CPF: MED1 the requesting one, MED2 the responsible one.
    EdMed1->installEventFilter(this);
    EdMed2->installEventFilter(this);
    f->addRow(QStringLiteral("Prof. Solicitante"), EdMed1);
    f->addRow(QStringLiteral("Prof. Responsável"), EdMed2);
    f->addRow(QStringLiteral("Data Aut"), edita("AIH_DT_EMISS", aba));
    f->addRow(QStringLiteral("AIH Ant."), edita("AIH_AIH_ANT", aba));
    f->addRow(QStringLiteral("AIH Posterior"), edita("AIH_AIH_POS", aba));
    CBClinica = lista("AIH_CLINICA", aih::Clinica(), aba);
    f->addRow(QStringLiteral("Especialidade do Leito"), CBClinica);
    CBModalidade = lista("AIH_MODALIDADE", aih::Modalidade(), aba);
    f->addRow(QStringLiteral("Modalidade"), CBModalidade);
    CBCarInt = lista("AIH_CAR_INT", aih::CarInt(), aba);
    f->addRow(QStringLiteral("Carater Atendimento"), CBCarInt);
    EdProcSolic = edita("AIH_PROC_SOLIC", aba);
    EdProcSolic->installEventFilter(this);
    SBProcSolic = botao(QStringLiteral("..."), aba);
    // The button and the F1 key in the editor start the same search with the same column name, so
    // the two calls must be kept in step.
    connect(SBProcSolic, &QPushButton::clicked, this, [this] { BuscaProcedimento("AIH_PROC_SOLIC"); });
    f->addRow(QStringLiteral("Proc. Solicitado"),
              linha({EdProcSolic, SBProcSolic, edita("NomeProcSolicitado", aba)}, aba));
    EdProcRea = edita("AIH_PROC_REA", aba);
    EdProcRea->installEventFilter(this);
    SBProcRea = botao(QStringLiteral("..."), aba);
    connect(SBProcRea, &QPushButton::clicked, this, [this] { BuscaProcedimento("AIH_PROC_REA"); });
    f->addRow(QStringLiteral("Proc. Realizado"), linha({EdProcRea, SBProcRea, edita("NomeProcPrincipal", aba)}, aba));
    CBMudancaProc = lista("AIH_MUDANCA_PROC", aih::MudancaProc(), aba);
    f->addRow(QStringLiteral("Mudança de Proc."), CBMudancaProc);
    EdCidPrincipal = edita("AIH_CID_PRI", aba);
    EdCidPrincipal->installEventFilter(this);
    SBCidPrincipal = botao(QStringLiteral("..."), aba, QStringLiteral("Buscar Cid por Procedimento"));
    // The button passes true and F1 in the editor passes false, so the two ways into the diagnosis
    // search are not the same; the tooltip names the button's one as the search by procedure.
    connect(SBCidPrincipal, &QPushButton::clicked, this, [this] { BuscaCID("AIH_CID_PRI", true); });
    BtLimpaCidPrincipal = botao(QStringLiteral("Limpar CID Principal"), aba);
    connect(BtLimpaCidPrincipal, &QPushButton::clicked, this, [this] { Limpa("AIH_CID_PRI"); });
    f->addRow(QStringLiteral("CID Principal"),
              linha({EdCidPrincipal, SBCidPrincipal, edita("NomeCidPrincipal", aba), BtLimpaCidPrincipal}, aba));
    EdCidCausas = edita("AIH_CID_C_ASS", aba);
    EdCidCausas->installEventFilter(this);
    SBCidCausas = botao(QStringLiteral("..."), aba);
    connect(SBCidCausas, &QPushButton::clicked, this, [this] { BuscaCID("AIH_CID_C_ASS", false); });
    BtLimpaCidCausas = botao(QStringLiteral("Limpar CID Causas Associadas"), aba);
    connect(BtLimpaCidCausas, &QPushButton::clicked, this, [this] { Limpa("AIH_CID_C_ASS"); });
    f->addRow(QStringLiteral("CID Causas Associadas"),
              linha({EdCidCausas, SBCidCausas, edita("NomeCidSecundario", aba), BtLimpaCidCausas}, aba));
    // The cause of death is looked up by button alone. Its editor is not kept in a member and has
    // no event filter, so F1 there does not reach BuscaCID.
    SBCidMorte = botao(QStringLiteral("..."), aba);
    connect(SBCidMorte, &QPushButton::clicked, this, [this] { BuscaCID("AIH_CID_MOR", false); });
    BtLimpaCidMorte = botao(QStringLiteral("Limpar CID Causa Morte"), aba);
    connect(BtLimpaCidMorte, &QPushButton::clicked, this, [this] { Limpa("AIH_CID_MOR"); });
    f->addRow(QStringLiteral("CID Causa Morte"), linha({edita("AIH_CID_MOR", aba), SBCidMorte, BtLimpaCidMorte}, aba));
    CBMotCob = lista("AIH_MOT_COB", aih::MotCob(), aba);
    f->addRow(QStringLiteral("Motivo Saída/Perm."), CBMotCob);
    f->addRow(QStringLiteral("Enfermaria"), edita("AIH_ENFER", aba));
    f->addRow(QStringLiteral("Leito"), edita("AIH_LEITO", aba));
    f->addRow(QStringLiteral("Justificativa"), edita("JUSTIFICATIVA", aba));
    EdQtFilhos = edita("AIH_LQ_QT_FILHOS", aba);
    f->addRow(QStringLiteral("Quant. Filhos"), EdQtFilhos);
    f->addRow(QStringLiteral("Internação"), edita("AIH_DT_INT", aba));
    f->addRow(QStringLiteral("Alta"), edita("AIH_DT_SAI", aba));
    f->addRow(QStringLiteral("Peso Nascer (gr)"), edita("AIH_NEO_PESO", aba));
    f->addRow(QStringLiteral("Idade Gestacional meses"), edita("AIH_NEO_MESES", aba));
    // Built at the first call and shared by later frames, since the list never changes. The lambda
    // allows the two members to be filled while the object itself stays const.
    static const aih::ListaCodigos saida = [] {
        aih::ListaCodigos l;
        l.entradas = QStringList{"0 - Não aplicavel", "1 - Alta UTI", "2 - Óbito UTI", "3 - Transf. UTI"};
        l.largura = 1;
        return l;
    }();
    CBNeoSaida = lista("AIH_NEO_SAIDA", saida, aba);
    f->addRow(QStringLiteral("Saida de UTI neonatal"), CBNeoSaida);

    auto* critica = new QGroupBox(QStringLiteral(" Solicitação de liberação de crítica "), aba);
    auto* cl = new QHBoxLayout(critica);
    struct Critica {
        const char* campo;
        const char* texto;
        const char* codigo;
    };
    static const Critica criticas[] = {
        {"AIH_COD_AUT", "CBO", "001"},          {"AIH_COD_AUT2", "CNS", "002"},
        {"AIH_COD_AUT3", "Idade Maior", "003"}, {"AIH_COD_AUT4", "Idade Menor", "004"},
        {"AIH_COD_AUT5", "Quantidade Máxima", "005"}, {"AIH_COD_AUT6", "Telefone", "006"},
        {"AIH_COD_AUT7", "Tempo de Permanência", "007"},
    };
    // One box is made for each row of the table, with a column of its own. Ticking "CNS", for
    // instance, gives AIH_COD_AUT2 the value "002", and unticking it gives "000".
    for (const Critica& k : criticas) {
        // The caption is decoded as UTF-8 because some texts carry accents, such as "Quantidade
        // Máxima"; the column names are plain ASCII.
        auto* cb = new ui::DBCheckBox(QString::fromUtf8(k.texto), DSCPSSUSAIH, QString::fromLatin1(k.campo), critica);
        cb->valueChecked = QString::fromLatin1(k.codigo);
        cb->valueUnchecked = QStringLiteral("000");
        cl->addWidget(cb);
    }
    f->addRow(critica);

    auto* externas = new QGroupBox(QStringLiteral("Preencher em caso de Causas Externas ( Acidentes ou Violências) "), aba);
    auto* el = new QFormLayout(externas);
    el->addRow(QStringLiteral("CNPJ Empregador"), edita("AIH_CNPJ_EMPR", externas));
    el->addRow(QStringLiteral("CNAER"), edita("AIH_CNAER", externas));
    CBVincPrev = lista("AIH_VINC_PREV", aih::VincPrev(), externas);
    el->addRow(QStringLiteral("Vínculo Previdência"), CBVincPrev);
    el->addRow(QStringLiteral("CBO"), edita("AIH_CBOR", externas));
    f->addRow(externas);

    // Kept in a member because MostraRegistro hides the whole group when the patient is male.
    GrupoParto = new QGroupBox(QStringLiteral(" Parto "), aba);
    auto* pl = new QFormLayout(GrupoParto);
    pl->addRow(QStringLiteral("Nascidos Vivos"), edita("AIH_N_VIVOS", GrupoParto));
    pl->addRow(QStringLiteral("Nascidos Mortos"), edita("AIH_N_MORTOS", GrupoParto));
    pl->addRow(QStringLiteral("Saídas por Alta"), edita("AIH_QT_SAI_ALTA", GrupoParto));
    pl->addRow(QStringLiteral("Saídas por Transferência"), edita("AIH_QT_SAI_TRANSF", GrupoParto));
    pl->addRow(QStringLiteral("Saídas por Óbito"), edita("AIH_QT_SAI_OBITO", GrupoParto));
    pl->addRow(QStringLiteral("SISPRENATAL"), edita("AIH_PRE_NATAL", GrupoParto));
    f->addRow(GrupoParto);
    return aba;
}

// Builds the list of secondary diagnoses. Unlike the other pages, it shows a dataset owned by the
// shared data object, so the classification handlers are attached from here and renewed as that
// dataset changes its layout.
QWidget* TFrLancaAIH::CriaTabCidSecundario()
{
    auto* aba = new QWidget(this);
    auto* l = new QVBoxLayout(aba);
    GradeCidSecundario = new ui::DBGrid(dados_.xCPS5, aba);
    GradeCidSecundario->setObjectName(QStringLiteral("GradeCidSecundario"));
    GradeCidSecundario->addColumn(QStringLiteral("CID10"), QStringLiteral("CID"), 60);
    GradeCidSecundario->addColumn(QStringLiteral("DESCR"), QStringLiteral("Descrição"), 300);
    // These two texts must match the names in LigaClassificacaoDiagnostico, whose handlers cut the
    // code out of a picked entry and find the entry again from the code.
    GradeCidSecundario->addColumn(QStringLiteral("CLASSEDIAG"), QStringLiteral("Classificação"), 120).pickList = {
        QStringLiteral("1-Preexistente"), QStringLiteral("2-Adquirido")};
    listrasAzuis(GradeCidSecundario);
    l->addWidget(GradeCidSecundario);
    // The attendance's diagnoses make their fields at every opening.
    if (dados_.CPS5) {
        // The direct call serves a dataset that is already open; the connection serves later
        // openings, whose new field objects carry no handlers yet.
        LigaClassificacaoDiagnostico();
        connect(dados_.CPS5, &db::DataSet::layoutChanged, this, [this] { LigaClassificacaoDiagnostico(); });
    }
    return aba;
}

// The classification is stored as its code, the text before the hyphen ("1", "2"), and
// shown with its name, as the pick list offers it.
void TFrLancaAIH::LigaClassificacaoDiagnostico()
{
    // The caller must make sure that CPS5 is not null. A closed dataset, or one without this
    // column, gives a null field and the method leaves without doing anything.
    db::Field* f = dados_.CPS5->active() ? dados_.CPS5->findField(QStringLiteral("CLASSEDIAG")) : nullptr;
    // An existing set handler marks the field as already prepared, which makes repeated calls
    // harmless and leaves a handler installed elsewhere in place.
    if (!f || f->onSetText)
        return;
    static const QStringList nomes = {QStringLiteral("1-Preexistente"), QStringLiteral("2-Adquirido")};
    f->onSetText = [](db::Field& campo, const QString& texto) {
        // Takes the text up to the first hyphen: "2-Adquirido" gives "2", and a typed "2" without
        // a hyphen is kept whole. If nothing is left after trimming, a null is stored instead of
        // an empty string.
        const QString codigo = texto.section(QLatin1Char('-'), 0, 0).trimmed();
        campo.setValue(codigo.isEmpty() ? QVariant() : QVariant(codigo));
    };
    // Adds a hyphen to the stored code and looks for the name that starts that way: "1" becomes
    // "1-" and finds "1-Preexistente". An empty value or an unknown code is displayed as it is.
    // The trim allows for codes padded with blanks.
    f->onGetText = [](db::Field&, QString& texto, bool) {
        for (const QString& nome : nomes)
            if (!texto.isEmpty() && nome.startsWith(texto.trimmed() + QLatin1Char('-')))
                texto = nome;
    };
}

// Builds the procedures page: the grid of lines, a group of newborn fields and the two buttons
// that change the presentation in bulk, with a label beside them.
QWidget* TFrLancaAIH::CriaTabProcedimentos()
{
    auto* aba = new QWidget(this);
    auto* l = new QVBoxLayout(aba);
    BtBuscarAIH2 = botao(QStringLiteral("Buscar pelo Nº da AIH"), aba);
    connect(BtBuscarAIH2, &QPushButton::clicked, this, [this] { BuscarAIHClick(); });
    l->addWidget(BtBuscarAIH2);
    GradeProcedimentos = new ui::DBGrid(DSAIHPROC, aba);
    GradeProcedimentos->setObjectName(QStringLiteral("GradeProcedimentos"));
    struct Coluna {
        const char* campo;
        const char* titulo;
    };
    static const Coluna colunas[] = {
        {"LINHA", "Linha"},   {"ATO_PROF", "Procedimento"}, {"IND_EQUIPE", "Equipe"},
        {"QTD_ATO", "Qtd"},   {"CPF", "CPF"},               {"PROF_NOME", "Profissional"},
        {"CBO", "CBO"},       {"CNES", "CNES"},             {"CNPJ", "CNPJ"},
        {"SUSCNPJ", "CNPJ Fornecedor"}, {"SUSNOTA", "nº NF"}, {"DOC_CRED", "Apurar Valor Para"},
        {"COMPETENCIA", "Competência"}, {"ORDEMSUS", "Ordem"},
    };
    for (const Coluna& c : colunas)
        GradeProcedimentos->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
    // The handler captures the frame rather than a colour, so a change of dados_.CorDBGrid takes
    // effect the next time cells are drawn.
    GradeProcedimentos->setCellStyle([this](int linha, int, ui::CellStyle& estilo) {
        estilo.background = linha % 2 == 0 ? QColor(Qt::white) : dados_.CorDBGrid;
        bool principal = false;
        // XPRINCIPAL is read inside the callback of readDisplayRow so that the flag belongs to the
        // row being drawn and not to the current record. With the dataset closed, the field is not
        // touched and the row counts as ordinary.
        if (AIHPROC->active())
            AIHPROC->readDisplayRow(linha, [&] { principal = AIHPROC->field(QStringLiteral("XPRINCIPAL")).asString() == QLatin1String("S"); });
        // Just the rows flagged "S" get a font of their own, bold and italic; other rows keep the
        // font the grid gives them.
        if (principal) {
            QFont negrito;
            negrito.setBold(true);
            negrito.setItalic(true);
            estilo.font = negrito;
        }
    });
    l->addWidget(GradeProcedimentos);

    auto* neo = new QGroupBox(QStringLiteral(" UTI Neo-Natal"), aba);
    auto* nl = new QFormLayout(neo);
    // The fields of this group repeat columns of the other pages so they can be filled beside the
    // procedures. They write to the same AIH record, not to the selected grid line.
    nl->addRow(QStringLiteral("Meses Gestação"), edita("AIH_NEO_MESES", neo));
    nl->addRow(QStringLiteral("Peso"), edita("AIH_NEO_PESO", neo));
    static const aih::ListaCodigos saida = [] {
        aih::ListaCodigos s;
        s.entradas = QStringList{"0-Não Aplicavel", "1 - Alta UTI", "2-Obito UTI", "3 - Transf. UTI"};
        s.largura = 1;
        return s;
    }();
    CBNeoSaida2 = lista("AIH_NEO_SAIDA", saida, neo);
    nl->addRow(QStringLiteral("Saída"), CBNeoSaida2);
    nl->addRow(QStringLiteral("CNPJ Empregador"), edita("AIH_CNPJ_EMPR", neo));
    nl->addRow(QStringLiteral("Apresentação"), edita("AIH_APRES", neo));
    l->addWidget(neo);
    BtMudarTodos = botao(QStringLiteral("Mudar todos apresentação"), aba);
    BtMudarVazios = botao(QStringLiteral("Mudar tudo quando apresentação vazia"), aba);
    LabelProcesso = new QLabel(aba);
    connect(BtMudarTodos, &QPushButton::clicked, this, [this] { MudarTodosClick(); });
    connect(BtMudarVazios, &QPushButton::clicked, this, [this] { MudarVaziosClick(); });
    l->addWidget(linha({BtMudarTodos, BtMudarVazios, LabelProcesso}, aba));
    return aba;
}

// Builds the civil registry page, a single grid over DSREGCIVIL. The column table gives both the
// order and the titles, so a new column needs one more row there.
QWidget* TFrLancaAIH::CriaTabRegistroCivil()
{
    auto* aba = new QWidget(this);
    auto* l = new QVBoxLayout(aba);
    GradeRegistroCivil = new ui::DBGrid(DSREGCIVIL, aba);
    GradeRegistroCivil->setObjectName(QStringLiteral("GradeRegistroCivil"));
    struct Coluna {
        const char* campo;
        const char* titulo;
    };
    static const Coluna colunas[] = {
        {"NUM_DN", "Nº DN"},   {"NOME_RN", "Nome RN"},         {"RS_CART", "Razão Social Cartório"},
        {"LIVRO_RN", "Livro"}, {"FOLHA_RN", "Folha"},          {"TERMO_RN", "Termo"},
        {"DT_EMIS_RN", "Data Emissão"}, {"LINHA", "Linha"},    {"MATRICULA", "Matrícula"},
    };
    // Titles are decoded as UTF-8 for texts such as "Matrícula"; decoding them as Latin-1 would
    // garble the accents.
    for (const Coluna& c : colunas)
        GradeRegistroCivil->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
    listrasAzuis(GradeRegistroCivil);
    l->addWidget(GradeRegistroCivil);
    return aba;
}

// F12 arrives here when the focused child has not consumed it, since Qt passes unhandled keys up
// to the parent. Returning without the base call leaves the event accepted, so it goes no further.
void TFrLancaAIH::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F12) {
        BotaoAuditoriaClick();
        return;
    }
    QFrame::keyPressEvent(event);
}

// Handles the keys and the double click of the editors that had this frame installed as a filter.
// Returning true swallows the event, so the editor never sees it; whatever is not handled goes on
// to the base class.
bool TFrLancaAIH::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched == EdCpfResponsavel) {
        // Writes the default professional from the parameter into the CPF column, where the value
        // passes through the column's own check. Outside an edit nothing is written, yet the
        // double click is still consumed.
        if (Editando()) {
            QString cpf;
            BuscaParametro(QStringLiteral("ProfissionalResponsavel"), cpf);
            CPSSUSAIH->field(QStringLiteral("AIH_DOC_MED_RESP")).setValue(cpf);
        }
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    // The cast is valid because events of other types have already left through the test above.
    const auto* k = static_cast<QKeyEvent*>(event);
    const bool f1 = k->key() == Qt::Key_F1;
    // Counts a letter only when no modifier is held, so shortcuts such as Ctrl+C still reach the
    // editor.
    const bool letra = k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z && k->modifiers() == Qt::NoModifier;
    // When the record is not being edited, F1 falls through to the base class instead of opening
    // the search.
    if (watched == EdMunicipio && f1 && Editando()) {
        BuscaMunicipio(false);
        return true;
    }
    if (watched == EdTratamento) {
        if (f1) {
            BuscaTratamento();
            return true;
        }
        // Qt reports the main Enter key and the one on the numeric keypad as different codes, so
        // both are tested.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    if ((watched == EdProcSolic || watched == EdProcRea) && f1) {
        BuscaProcedimento(watched == EdProcSolic ? "AIH_PROC_SOLIC" : "AIH_PROC_REA");
        return true;
    }
    if (watched == EdCidPrincipal) {
        // Delete empties the whole diagnosis at once instead of removing a single character.
        // Outside an edit the key is left to the editor.
        if (k->key() == Qt::Key_Delete && Editando()) {
            CPSSUSAIH->field(QStringLiteral("AIH_CID_PRI")).setValue(QVariant());
            return true;
        }
        if (f1) {
            BuscaCID("AIH_CID_PRI", false);
            return true;
        }
    }
    if (watched == EdCidCausas && f1) {
        BuscaCID("AIH_CID_C_ASS", false);
        return true;
    }
    // A letter opens the doctor search with that letter passed along, so typing "m" starts a
    // search from "m" and the letter never lands in the editor. Digits are not caught and can be
    // typed as usual.
    if ((watched == EdCpfAutorizador || watched == EdMed1 || watched == EdMed2) && (f1 || letra)) {
        const char* campo = watched == EdCpfAutorizador ? "AIH_DOC_MED_AUTORIZADOR" : watched == EdMed1 ? "MED1" : "MED2";
        BuscaMedico(campo, k->text());
        return true;
    }
    return QFrame::eventFilter(watched, event);
}
