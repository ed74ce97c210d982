/*
 * Shows who received a service, in one grid for outpatient and emergency items and another for
 * inpatient items, under a shared filter. Filtro gathers the controls, and abreAmbulatorio and
 * abreInternamento turn them into conditions, rebuild their select and reopen their data set. The
 * filter button, a tab change and Abre all pass through BitBtn2Click, which refreshes only the
 * visible tab. A title click stores a new order, kept for later refreshes, and reopens that grid's
 * list. The report button hands the filter as it stands in the controls, not the rows in the grid,
 * to the report of the visible tab.
 */
#include "billing/catalogue/lists/xPaginaPacientes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QHash>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "billing/catalogue/xComponentes.h"
#include "billing/catalogue/xDigitosCodigo.h"
#include "billing/catalogue/lists/xListaServicos1Pacientes.h"
#include "billing/catalogue/lists/xListaServicosPacientes.h"
#include "billing/catalogue/lists/xPacientesServicoSql.h"
#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"

using namespace pacientesservico;

namespace {

// The starting orders, newest first; a title click replaces them for as long as the page lives.
const QString kOrdemAmbulatorio = QStringLiteral("ORDER BY C2.DATA DESC");
const QString kOrdemInternamento = QStringLiteral("ORDER BY I.A_DATA DESC");

// The columns a title click orders by: those the lists read from the items, attendances
// and catalogue; the names, addresses and phones are looked up per row and have none.
QString colunaAmbulatorio(const QString& campo)
{
    // Keys are the grid's field names and values the expressions put after ORDER BY, qualified
    // where the column comes from a joined table. DESCRICAO is the alias of a subselect, so it
    // stands alone.
    static const QHash<QString, QString> colunas{
        {QStringLiteral("CODIGOCPS2"), QStringLiteral("C2.CODIGOCPS2")},
        {QStringLiteral("ESPECIALIDADE"), QStringLiteral("C2.ESPECIALIDADE")},
        {QStringLiteral("DESCRICAO"), QStringLiteral("DESCRICAO")},
        {QStringLiteral("DATA"), QStringLiteral("C2.DATA")},
        {QStringLiteral("HORA"), QStringLiteral("C2.HORA")},
        {QStringLiteral("QUANTIDADE"), QStringLiteral("C2.QUANTIDADE")},
        {QStringLiteral("VALOR"), QStringLiteral("C2.VALOR")},
        {QStringLiteral("CODIGOPLA"), QStringLiteral("C1.CODIGOPLA")},
        {QStringLiteral("CNES"), QStringLiteral("M.CNES")},
    };
    // An unlisted field gives an empty string, which the title click takes as a column that cannot
    // be ordered.
    return colunas.value(campo);
}

QString colunaInternamento(const QString& campo)
{
    static const QHash<QString, QString> colunas{
        {QStringLiteral("CODIGOINT"), QStringLiteral("I.CODIGOINT")},
        {QStringLiteral("A_DATA"), QStringLiteral("I.A_DATA")},
        {QStringLiteral("A_HORA"), QStringLiteral("I.A_HORA")},
        {QStringLiteral("QUANTIDADE"), QStringLiteral("I.QUANTIDADE")},
        {QStringLiteral("VALOR"), QStringLiteral("I.VALOR")},
        {QStringLiteral("PADRAOTISS"), QStringLiteral("T.PADRAOTISS")},
    };
    return colunas.value(campo);
}

// The two lists name their date and time fields differently but share VALOR, so only the first two
// are passed in.
void formatos(db::DataSet& ds, const char* data, const char* hora)
{
    ds.field(QString::fromLatin1(data)).displayFormat = QStringLiteral("dd/mm/yyyy");
    ds.field(QString::fromLatin1(hora)).displayFormat = QStringLiteral("hh:mm");
    ds.field(QStringLiteral("VALOR")).displayFormat = QStringLiteral("#,##0.00");
}

}  // namespace

TPaginaPacientes::TPaginaPacientes(QWidget* parent)
    : QWidget(parent), ordemAmbulatorio_(kOrdemAmbulatorio), ordemInternamento_(kOrdemInternamento)
{
    setObjectName(QStringLiteral("PaginaPacientes"));
    // The controls come first because criaListas places its grids in the tab pages made there.
    criaControles();
    criaListas();
    // Checking a box from code does not emit clicked, so the combo's initial state has to be set
    // by calling the handler.
    CheckBox3Click();
}

TPaginaPacientes::~TPaginaPacientes() = default;

void TPaginaPacientes::criaControles()
{
    using servicos::nomeado;
    auto* raiz = new QVBoxLayout(this);
    auto* filtro = nomeado(new QGroupBox(QStringLiteral("Filtro de Data"), this), "GroupBox1");
    auto* grade = new QGridLayout(filtro);
    const QDate hoje = QDate::currentDate();
    auto data = [&](const char* nome) {
        auto* d = nomeado(new QDateEdit(hoje, filtro), nome);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        return d;
    };
    w_Data1 = data("w_Data1");
    w_Data2 = data("w_Data2");
    grade->addWidget(new QLabel(QStringLiteral("De..."), filtro), 0, 0);
    grade->addWidget(w_Data1, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Ate..."), filtro), 0, 2);
    grade->addWidget(w_Data2, 0, 3);
    w_Intervalo = nomeado(new QComboBox(filtro), "w_Intervalo");
    w_Intervalo->addItems({QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Ultimos 7 dias"),
                           QStringLiteral("Mês atual"), QStringLiteral("Ultimo Mês"), QStringLiteral("Ultimos 30 dias")});
    grade->addWidget(new QLabel(QStringLiteral("Intervalo"), filtro), 0, 4);
    grade->addWidget(w_Intervalo, 0, 5);
    CheckBox3 = nomeado(new QCheckBox(QStringLiteral("Todas"), filtro), "CheckBox3");
    CheckBox3->setChecked(true);
    w_TipoTabela = nomeado(new QComboBox(filtro), "w_TipoTabela");
    w_TipoTabela->addItems({QStringLiteral("AMB"), QStringLiteral("CBHPM")});
    w_TipoTabela->setCurrentIndex(0);
    grade->addWidget(new QLabel(QStringLiteral(" Tipo de Tabelas"), filtro), 1, 0);
    grade->addWidget(w_TipoTabela, 1, 1);
    grade->addWidget(CheckBox3, 1, 2);
    w_1 = nomeado(new QCheckBox(QStringLiteral("Ambulatório"), filtro), "w_1");
    w_2 = nomeado(new QCheckBox(QStringLiteral("Emergência"), filtro), "w_2");
    w_3 = nomeado(new QCheckBox(QStringLiteral("AIH"), filtro), "w_3");
    for (QCheckBox* c : {w_1, w_2, w_3})
        c->setChecked(true);
    grade->addWidget(w_1, 1, 3);
    grade->addWidget(w_2, 1, 4);
    grade->addWidget(w_3, 1, 5);
    w_cnes = nomeado(new QLineEdit(filtro), "w_cnes");
    w_cnes->setMaxLength(7);
    grade->addWidget(new QLabel(QStringLiteral("CNES"), filtro), 2, 0);
    grade->addWidget(w_cnes, 2, 1);
    f_CodAmb1 = nomeado(new QLineEdit(filtro), "f_CodAmb1");
    f_CodAmb2 = nomeado(new QLineEdit(filtro), "f_CodAmb2");
    // The mask takes eight digits and adds the separators, so 10101012 shows as 10.10.101-2;
    // Filtro therefore reads these fields through DigitosDoCodigo.
    for (QLineEdit* e : {f_CodAmb1, f_CodAmb2})
        e->setInputMask(QStringLiteral("99.99.999-9"));
    grade->addWidget(new QLabel(QStringLiteral("Serviços de"), filtro), 2, 2);
    grade->addWidget(f_CodAmb1, 2, 3);
    grade->addWidget(new QLabel(QStringLiteral("até"), filtro), 2, 4);
    grade->addWidget(f_CodAmb2, 2, 5);
    BitBtn2 = servicos::botao(QStringLiteral("Aplicar Filtro"), "BitBtn2", filtro);
    BitBtn3 = servicos::botao(QStringLiteral("Relatório"), "BitBtn3", filtro);
    CheckBox4 = nomeado(new QCheckBox(QStringLiteral("Com Valor"), filtro), "CheckBox4");
    cb_excel = nomeado(new QCheckBox(QStringLiteral("Excel"), filtro), "cb_excel");
    auto* botoes = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{BitBtn2, BitBtn3, CheckBox4, cb_excel})
        botoes->addWidget(w);
    botoes->addStretch();
    grade->addLayout(botoes, 3, 0, 1, 6);
    raiz->addWidget(filtro);

    PageControl3 = nomeado(new QTabWidget(this), "PageControl3");
    TabSheet5 = servicos::pagina(PageControl3, QStringLiteral("Emergência/Ambulatório"), "TabSheet5");
    TabSheet6 = servicos::pagina(PageControl3, QStringLiteral("Internamento"), "TabSheet6");
    raiz->addWidget(PageControl3, 1);

    ui::connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    ui::connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    ui::connect(CheckBox3, &QCheckBox::clicked, this, [this] { CheckBox3Click(); });
    // Connected only after the pages exist: a tab widget also emits currentChanged when its first
    // page becomes current, and the handler would then query data sets that criaListas has not
    // created yet.
    connect(PageControl3, &QTabWidget::currentChanged, this, ui::guard([this](int) { PageControl3Change(); }));
}

void TPaginaPacientes::criaListas()
{
    db::Database* banco = Dados->conexoes().Fatura;
    db::Transaction* transacao = Dados->conexoes().TransFatura;
    pacientes = servicos::nomeado(new db::DataSet(banco, transacao, this), "pacientes");
    // Only the text is set here; the list stays closed until a filter is applied, a tab is
    // changed, a title is clicked or Abre is called.
    pacientes->sql().setLines(SqlAmbulatorio("CREMEB", kOrdemAmbulatorio));
    // The calculated fields are not in the select; onCalcFields fills them row by row.
    pacientes->addField(QStringLiteral("ORDEM"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
    pacientes->addField(QStringLiteral("IDADE"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
    // The age is the patient's on the date of the item, not today's, and is 0 when there is no
    // valid birth date.
    pacientes->onCalcFields = [](db::DataSet& ds) {
        ds.field(QStringLiteral("ORDEM")).setValue(ds.recNo());
        const QDate nasc = ds.field(QStringLiteral("NASC")).asDateTime().date();
        ds.field(QStringLiteral("IDADE"))
            .setValue(nasc.isValid() ? IdadeAnos(ds.field(QStringLiteral("DATA")).asDateTime().date(), nasc) : 0);
    };
    // Runs at every open, so the formats are set again each time the list is reopened with a new
    // text.
    pacientes->afterOpen = [](db::DataSet& ds) { formatos(ds, "DATA", "HORA"); };
    xPacientes = new db::DataSource(pacientes, this);

    Pacientes1 = servicos::nomeado(new db::DataSet(banco, transacao, this), "Pacientes1");
    Pacientes1->sql().setLines(SqlInternamento(kOrdemInternamento));
    Pacientes1->addField(QStringLiteral("ORDEM"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
    Pacientes1->onCalcFields = [](db::DataSet& ds) { ds.field(QStringLiteral("ORDEM")).setValue(ds.recNo()); };
    Pacientes1->afterOpen = [](db::DataSet& ds) { formatos(ds, "A_DATA", "A_HORA"); };
    xPacientes1 = new db::DataSource(Pacientes1, this);

    DBGrid7 = servicos::nomeado(new ui::DBGrid(xPacientes, TabSheet5), "DBGrid7");
    // The first of each pair must be a column or alias of SqlAmbulatorio, or one of the calculated
    // fields above.
    const std::pair<const char*, const char*> colunas7[] = {
        {"ORDEM", "Ordem"}, {"CODIGOCPS2", "Codigo CPS"}, {"NOMEPACIENTE", "Nome Paciente"},
        {"NOMECONVENIO", "Nome Convênio"}, {"NOMEMEDICO", "Profissional"}, {"ESPECIALIDADE", "Especialidade"},
        {"DESCRICAO", "Descrição"}, {"MEDICOSOLICITANTE", "Solicitante"}, {"DATA", "Data"}, {"HORA", "Hora"},
        {"QUANTIDADE", "Quant."}, {"VALOR", "Valor"}, {"IDADE", "Idade"}, {"CODIGOPLA", "Tipo"}, {"CNES", "CNES"},
        {"ENDERECO", "Endereço"}, {"NUMERO", "Numero"}, {"BAIRRO", "Bairro"}, {"CIDADE", "Cidade"},
        {"TELEFONE", "Telefone"}, {"CELULAR", "Celular"}};
    // Field names are plain ASCII, whereas the titles hold accented letters and need the UTF-8
    // conversion.
    for (const auto& [campo, titulo] : colunas7)
        DBGrid7->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    DBGrid8 = servicos::nomeado(new ui::DBGrid(xPacientes1, TabSheet6), "DBGrid8");
    // These follow SqlInternamento, whose date and time are A_DATA and A_HORA; this list
    // calculates ORDEM but no age.
    const std::pair<const char*, const char*> colunas8[] = {
        {"ORDEM", "Ordem"}, {"CODIGOINT", "Internamento"}, {"NOMEPACIENTE", "Nome do Paciente"},
        {"NOMECONVENIO", "Convênio"}, {"NOMEMEDICO", "Profissional"}, {"MEDICOSOLICITANTE", "Solicitante"},
        {"A_DATA", "Data"}, {"A_HORA", "Hora"}, {"QUANTIDADE", "Quant."}, {"VALOR", "Valor"},
        {"PADRAOTISS", "Padrao TISS"}, {"ENDERECO", "Endereço"}, {"NUMERO", "Número"}, {"BAIRRO", "Bairro"},
        {"CIDADE", "Cidade"}, {"TELEFONE", "Telefone"}, {"CELULAR", "Celular"}};
    for (const auto& [campo, titulo] : colunas8)
        DBGrid8->addColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    for (auto [grade, pagina] : {std::pair{DBGrid7, TabSheet5}, std::pair{DBGrid8, TabSheet6}}) {
        grade->setGridReadOnly(true);
        auto* l = new QVBoxLayout(pagina);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(grade);
    }
    connect(DBGrid7->horizontalHeader(), &QHeaderView::sectionClicked, this,
            ui::guard([this](int c) { DBGrid7TitleClick(c); }));
    connect(DBGrid8->horizontalHeader(), &QHeaderView::sectionClicked, this,
            ui::guard([this](int c) { DBGrid8TitleClick(c); }));
}

FiltroPacientesServico TPaginaPacientes::Filtro() const
{
    FiltroPacientesServico f;
    f.codigo1 = DigitosDoCodigo(f_CodAmb1);
    f.codigo2 = DigitosDoCodigo(f_CodAmb2);
    f.data1 = w_Data1->date();
    f.data2 = w_Data2->date();
    f.todasTabelas = CheckBox3->isChecked();
    // The combo keeps its choice while CheckBox3 disables it, so cbhpm can be true together with
    // todasTabelas.
    f.cbhpm = w_TipoTabela->currentText() == QLatin1String("CBHPM");
    f.ambulatorio = w_1->isChecked();
    f.emergencia = w_2->isChecked();
    f.aih = w_3->isChecked();
    f.cnes = w_cnes->text();
    return f;
}

// The table type can be chosen only while "Todas" is unchecked.
void TPaginaPacientes::CheckBox3Click()
{
    w_TipoTabela->setEnabled(!CheckBox3->isChecked());
}

// Using the code as both ends of the range narrows the list to that one service; the dates and the
// other filters stay as the user left them.
void TPaginaPacientes::Abre(const QString& codigo)
{
    f_CodAmb1->setText(codigo);
    f_CodAmb2->setText(codigo);
    BitBtn2Click();
}

void TPaginaPacientes::abreAmbulatorio()
{
    const FiltroPacientesServico f = Filtro();
    QVariantMap parametros;
    // Both condition builders add their values to the same map, so the conditions and parametros
    // have to be passed on together.
    QStringList condicoes =
        CondicoesItens(f, QStringLiteral("C2"), QStringLiteral("CODIGOAMB"), QStringLiteral("DATA"), parametros);
    condicoes += CondicoesAmbulatorio(f, parametros);
    pacientes->close();
    // The whole text is rebuilt at each refresh, so conditions of the previous filter do not pile
    // up and the latest title order is taken in.
    pacientes->sql().setLines(SqlAmbulatorio("CREMEB", ordemAmbulatorio_));
    AplicaCondicoes(*pacientes, kLinhaCondicoes, condicoes, parametros);
    pacientes->open();
}

void TPaginaPacientes::abreInternamento()
{
    QVariantMap parametros;
    const QStringList condicoes =
        CondicoesItens(Filtro(), QStringLiteral("I"), QStringLiteral("CODIGOAMB"), QStringLiteral("A_DATA"), parametros);
    Pacientes1->close();
    Pacientes1->sql().setLines(SqlInternamento(ordemInternamento_));
    AplicaCondicoes(*Pacientes1, kLinhaCondicoes, condicoes, parametros);
    Pacientes1->open();
}

void TPaginaPacientes::BitBtn2Click()
{
    BitBtn2->setEnabled(false);
    // The destructor enables the button again on every way out, including an exception from a
    // failed query; without it one error would leave the filter button dead.
    struct Reabilita {
        QPushButton* b;
        ~Reabilita() { b->setEnabled(true); }
    } reabilita{BitBtn2};
    if (PageControl3->currentWidget() == TabSheet6)
        abreInternamento();
    else
        abreAmbulatorio();
}

void TPaginaPacientes::PageControl3Change()
{
    // The current tab is painted blue; an invalid QColor gives the others back their default
    // colour.
    for (int i = 0; i < PageControl3->count(); ++i)
        PageControl3->tabBar()->setTabTextColor(i, i == PageControl3->currentIndex() ? QColor(Qt::blue) : QColor());
    // The tab just shown may hold rows of an older filter, or none yet, so it is queried again.
    BitBtn2Click();
}

void TPaginaPacientes::DBGrid7TitleClick(int coluna)
{
    const auto& colunas = DBGrid7->columns();
    // The index comes from the header, so it is checked against the grid's columns before use.
    if (coluna < 0 || coluna >= int(colunas.size()))
        return;
    const QString expressao = colunaAmbulatorio(colunas[size_t(coluna)]->fieldName);
    if (expressao.isEmpty())
        return;
    // Ascending, unlike the starting order: a click on "Data" gives ORDER BY C2.DATA, oldest
    // first. A second click repeats the same order and does not reverse it.
    ordemAmbulatorio_ = QStringLiteral("ORDER BY ") + expressao;
    abreAmbulatorio();
}

void TPaginaPacientes::DBGrid8TitleClick(int coluna)
{
    const auto& colunas = DBGrid8->columns();
    if (coluna < 0 || coluna >= int(colunas.size()))
        return;
    const QString expressao = colunaInternamento(colunas[size_t(coluna)]->fieldName);
    if (expressao.isEmpty())
        return;
    // This list orders descending: a click on "Hora" gives ORDER BY I.A_HORA DESC.
    ordemInternamento_ = QStringLiteral("ORDER BY ") + expressao + QStringLiteral(" DESC");
    abreInternamento();
}

void TPaginaPacientes::BitBtn3Click()
{
    const FiltroPacientesServico f = Filtro();
    if (PageControl3->currentWidget() == TabSheet6) {
        // The report is created at first use and kept, so its filter and options have to be set
        // again before each Mostra, or those of the previous run would still apply.
        if (!ListaServicos1Pacientes)
            ListaServicos1Pacientes = std::make_unique<TListaServicos1Pacientes>();
        TListaServicos1Pacientes& r = *ListaServicos1Pacientes;
        r.Prepara(f);
        // Only the inpatient report takes the "Com Valor" option; the other branch does not pass
        // it.
        r.w_ComValor = CheckBox4->isChecked();
        r.xExcel1 = cb_excel->isChecked();
        r.Mostra();
        return;
    }
    if (!ListaServicosPacientes)
        ListaServicosPacientes = std::make_unique<TListaServicosPacientes>();
    // Same sequence for the outpatient and emergency report: Prepara receives the filter and the
    // Excel choice is set before Mostra.
    TListaServicosPacientes& r = *ListaServicosPacientes;
    r.Prepara(f);
    r.xExcel1 = cb_excel->isChecked();
    r.Mostra();
}
