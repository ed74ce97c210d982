/*
 * Builds the surgery agenda panel: the dataset of surgeries with its labels and formats, the
 * filter boxes, the grid with its total, and the wiring of signals to handlers. The datasets come
 * first, because the grid takes its columns and captions from their fields. Pressing the filter
 * button rewrites the query's condition and reopens the list, and the opening itself refreshes the
 * total through the dataset's afterOpen. The print buttons depend on a shared set of hooks, read
 * again at each showing. Focus coming in from outside sets the dates and the professional lists
 * anew.
 */
#include "reception/marcacaocirurgica.h"

#include <QApplication>
#include <QButtonGroup>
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
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "data/xDadosCampos.h"
#include "data/xDataSetFatura.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"

namespace {
namespace WS_UNIDADE {

// Makes a titled group of radio buttons whose id in `botoes` is their position in `itens`, so
// checkedId() answers with that position. The grid is filled row by row: with colunas 4, item 5
// goes to row 1, column 1. The button group comes back through the reference and is owned by the
// box.
QGroupBox* grupoDeItens(const QString& titulo, const QStringList& itens, int marcado, QButtonGroup*& botoes,
                        QWidget* dono, int colunas)
{
    auto* grupo = new QGroupBox(titulo, dono);
    auto* grade = new QGridLayout(grupo);
    botoes = new QButtonGroup(grupo);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens.at(i), grupo);
        r->setObjectName(grupo->objectName() + QString::number(i));
        botoes->addButton(r, i);
        grade->addWidget(r, i / colunas, i % colunas);
    }
    // A `marcado` outside the list finds no button and leaves the group with nothing chosen.
    if (QAbstractButton* b = botoes->button(marcado))
        b->setChecked(true);
    return grupo;
}

}  // namespace WS_UNIDADE
}  // namespace

// One set of hooks for the whole program, made at the first call. The reference is to that shared
// object, so a report assigned here is seen by each agenda panel.
GanchosAgendaCirurgica& Ganchos_AgendaCirurgica()
{
    static GanchosAgendaCirurgica g;
    return g;
}

// The order matters: criaTela reads the fields criaDataSets declared, ligaEventos connects the
// widgets criaTela made, and habilitaImpressoes sets buttons that must exist by then. `dados` is
// kept by reference and has to outlive the panel.
TAgendaCirurgica::TAgendaCirurgica(TDados& dados, QWidget* parent) : QWidget(parent), dados_(dados)
{
    setObjectName(QStringLiteral("AgendaCirurgica"));
    criaDataSets();
    criaTela();
    ligaEventos();
    habilitaImpressoes();
}

TAgendaCirurgica::~TAgendaCirurgica() = default;

void TAgendaCirurgica::criaDataSets()
{
    // Line 7 is the filter's further condition and line 8 the order of the title clicks.
    // Plan and professional are inner joins: a surgery without them is not listed.
    TodasCirurgias = DataSetFatura(
        dados_, this, "TodasCirurgias",
        {"SELECT M.NUMERO, M.DATA, M.HORA, M.HORA1, M.HORA2, M.CODIGOPAC, M.PACIENTE, C.A_NOME AS NOMECONVENIO,",
         "S.A_NOME AS PROCEDIMENTO, MD.A_NOME AS MEDICO, M.A_MEDICOS, SL.NOME AS SALA, M.OPE, M.OBSERVACAO",
         "FROM MARCACIRURGIA M INNER JOIN CONVENIO C ON C.CONVENIO = M.CONVENIO",
         "INNER JOIN MEDICOS MD ON MD.A_MEDICOS = M.A_MEDICOS",
         "LEFT JOIN SERVICOS S ON S.CODIGOSERV = M.CODIGOPROC",
         // The booking keeps the room's code as text.
         "LEFT JOIN SALA SL ON CAST(SL.SALA AS VARCHAR(6)) = TRIM(M.SALA)",
         // Whole days at both ends, whatever time the booking's date carries.
         "WHERE M.DATA >= CAST(:data1 AS DATE) AND M.DATA < DATEADD(1 DAY TO CAST(:data2 AS DATE))"
         " AND M.A_MEDICOS BETWEEN :MEDICO1 AND :MEDICO2",
         "", "ORDER BY M.DATA ASC, M.HORA ASC"});
    {
        using enum db::FieldType;
        // Declared while the list is closed, so that the labels and formats below and the grid's
        // columns find their fields before the first opening. Juntado marks the four columns that
        // come from joined tables.
        dados::declaraCampos(*TodasCirurgias, {
            {"NUMERO", Integer},
            {"DATA", DateTime},
            {"HORA", DateTime},
            {"HORA1", DateTime},
            {"HORA2", DateTime},
            {"CODIGOPAC", Integer},
            {"PACIENTE", String, 50},
            {"NOMECONVENIO", String, 40, dados::Juntado},
            {"PROCEDIMENTO", String, 200, dados::Juntado},
            {"MEDICO", String, 40, dados::Juntado},
            {"A_MEDICOS", Integer},
            {"SALA", String, 30, dados::Juntado},
            {"OPE", String, 40},
            {"OBSERVACAO", String, 100},
        });
    }
    const std::pair<const char*, const char*> rotulos[] = {
        {"DATA", "Data"},
        {"HORA", "Hora"},
        {"HORA1", "Inicio"},
        {"HORA2", "Fim"},
        {"CODIGOPAC", "Codigo Pac."},
        {"PACIENTE", "Nome do Paciente"},
        {"NOMECONVENIO", "Nome do Convênio"},
        {"PROCEDIMENTO", "Procedimento"},
        {"MEDICO", "Profissional"},
        {"SALA", "Sala"},
        {"OPE", "OPE"},
        {"OBSERVACAO", "Observação"},
    };
    for (const auto& [campo, rotulo] : rotulos)
        TodasCirurgias->field(QString::fromLatin1(campo)).displayLabel = QString::fromUtf8(rotulo);
    // Field formats write the month as mm and the minutes as nn, unlike the date boxes, whose Qt
    // format writes the month as MM.
    TodasCirurgias->field(QStringLiteral("DATA")).displayFormat = QStringLiteral("dd/mm/yyyy");
    TodasCirurgias->field(QStringLiteral("DATA")).displayWidth = 13;
    for (const char* hora : {"HORA", "HORA1", "HORA2"})
        TodasCirurgias->field(QString::fromLatin1(hora)).displayFormat = QStringLiteral("hh:nn");
    // Hung on the dataset and not on the filter button, so that a sort or a host's ReabreLista
    // refreshes the total too. The handler writes to wTotal, which criaTela makes later: the list
    // must not be opened before that.
    TodasCirurgias->afterOpen = [this](db::DataSet&) { TodasCirurgiasAfterOpen(); };
    xTodasCirurgias = FonteNomeada(TodasCirurgias, this, "xTodasCirurgias");

    // The order by code is what lets cbTodosMedicosClick take the first and the last row as the
    // ends of the range.
    Medicos = DataSetFatura(dados_, this, "Medicos", {"SELECT A_MEDICOS, A_NOME FROM MEDICOS", "ORDER BY A_MEDICOS"});
}

void TAgendaCirurgica::criaTela()
{
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->addWidget(criaFiltros());

    DbGrid1 = new ui::DBGrid(xTodasCirurgias, this);
    DbGrid1->setObjectName(QStringLiteral("DbGrid1"));
    for (const char* campo : {"DATA", "HORA", "HORA1", "HORA2", "CODIGOPAC", "PACIENTE", "NOMECONVENIO", "PROCEDIMENTO",
                              "MEDICO", "SALA", "OPE", "OBSERVACAO"})
        DbGrid1->addColumn(QString::fromLatin1(campo), TodasCirurgias->field(QString::fromLatin1(campo)).label());
    DbGrid1->setEditingEnabled(false);
    DbGrid1->setGridReadOnly(true);
    DbGrid1->allowAppend = false;
    PintaLinhaGrid(*DbGrid1);
    raiz->addWidget(DbGrid1, 1);

    wTotal = new QLabel(this);
    wTotal->setObjectName(QStringLiteral("wTotal"));
    raiz->addWidget(wTotal);
}

QWidget* TAgendaCirurgica::criaFiltros()
{
    namespace d = WS_UNIDADE;
    auto* painel = new QWidget(this);
    painel->setObjectName(QStringLiteral("Panel1"));
    auto* linhas = new QVBoxLayout(painel);
    linhas->setContentsMargins(2, 2, 2, 2);
    // Returns a plain QWidget, so each caller casts back to the type it has just created; the two
    // types must agree.
    const auto nomeia = [](QWidget* w, const char* nome) {
        w->setObjectName(QString::fromLatin1(nome));
        return w;
    };
    const auto rotulo = [painel](const char* texto) { return new QLabel(QString::fromUtf8(texto), painel); };

    auto* periodo = new QHBoxLayout;
    linhas->addLayout(periodo);
    w_Intervalo = static_cast<QComboBox*>(nomeia(new QComboBox(painel), "w_Intervalo"));
    w_Intervalo->addItems({QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Ultimos 7 dias"),
                           QStringLiteral("Mês atual"), QStringLiteral("Ultimo Mês"), QStringLiteral("Ultimos 30 dias")});
    // No period is chosen at first: the date boxes start at today, and this list writes to them
    // when the user picks an entry.
    w_Intervalo->setCurrentIndex(-1);
    const auto data = [&](const char* nome) {
        auto* e = static_cast<QDateEdit*>(nomeia(new QDateEdit(QDate::currentDate(), painel), nome));
        e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        e->setCalendarPopup(true);
        return e;
    };
    w_Data1 = data("w_Data1");
    w_Data2 = data("w_Data2");
    periodo->addWidget(rotulo("Intervalo"));
    periodo->addWidget(w_Intervalo);
    periodo->addWidget(rotulo("De"));
    periodo->addWidget(w_Data1);
    periodo->addWidget(rotulo("Ate"));
    periodo->addWidget(w_Data2);
    edBuscaPac = static_cast<QLineEdit*>(nomeia(new QLineEdit(painel), "edBuscaPac"));
    SB2 = static_cast<QPushButton*>(nomeia(new QPushButton(QStringLiteral("..."), painel), "SB2"));
    SB2->setToolTip(QStringLiteral("Busca Paciente"));
    edBuscaPac->setMaximumWidth(90);
    SB2->setMaximumWidth(30);
    periodo->addWidget(rotulo("Paciente"));
    periodo->addWidget(edBuscaPac);
    periodo->addWidget(SB2);
    periodo->addStretch();

    auto* medicos = new QHBoxLayout;
    linhas->addLayout(medicos);
    w_Medico1 = static_cast<QLineEdit*>(nomeia(new QLineEdit(painel), "w_Medico1"));
    w_Medico2 = static_cast<QLineEdit*>(nomeia(new QLineEdit(painel), "w_Medico2"));
    w_MedicoInicio = static_cast<QComboBox*>(nomeia(new QComboBox(painel), "w_MedicoInicio"));
    w_MedicoFim = static_cast<QComboBox*>(nomeia(new QComboBox(painel), "w_MedicoFim"));
    for (QLineEdit* e : {w_Medico1, w_Medico2})
        e->setMaximumWidth(60);
    cbTodosMedicos = static_cast<QCheckBox*>(nomeia(new QCheckBox(QStringLiteral("Todos"), painel), "cbTodosMedicos"));
    medicos->addWidget(rotulo("De"));
    medicos->addWidget(w_Medico1);
    medicos->addWidget(w_MedicoInicio, 1);
    medicos->addWidget(rotulo("Até"));
    medicos->addWidget(w_Medico2);
    medicos->addWidget(w_MedicoFim, 1);
    medicos->addWidget(cbTodosMedicos);

    auto* grupos = new QHBoxLayout;
    linhas->addLayout(grupos);
    // The position is the type itself: montaCondicao binds 1 or 2 to TIPOCIRURGIA, and 0 adds no
    // condition. The captions therefore cannot be reordered alone.
    RadioGroup1 = d::grupoDeItens(QStringLiteral(" Tipo Cirurgia "),
                                  {QStringLiteral("Todas"), QStringLiteral("Centro Cirúrgico"), QStringLiteral("Ambulatorio")},
                                  0, RadioGroup1Itens, painel, 1);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    // The first character of a caption is the code the filter compares with FEITO: "9-Já Chegou"
    // gives 9, "A-Pronto para Atender" gives A. T means no status condition and is item 11, the
    // one checked at the start.
    rgStatus = d::grupoDeItens(
        QStringLiteral(" Status "),
        {QStringLiteral("0-Marcado"), QStringLiteral("9-Já Chegou"), QStringLiteral("A-Pronto para Atender"),
         QStringLiteral("8-Realizadas"), QStringLiteral("1-Suspensas"), QStringLiteral("2-Obitos"),
         QStringLiteral("3-Não Programadas -NP"), QStringLiteral("4-Realizadas - NP"), QStringLiteral("5-Suspensas - NP"),
         QStringLiteral("6-Obitos - NP"), QStringLiteral("7-Cancelada"), QStringLiteral("T-Todas")},
        11, rgStatusItens, painel, 4);
    rgStatus->setObjectName(QStringLiteral("rgStatus"));
    rgOrdenaImpresso = d::grupoDeItens(QStringLiteral(" Ordenar Impresso por "),
                                       {QStringLiteral("Data/hora"), QStringLiteral("Sala")}, 0, rgOrdenaImpressoItens,
                                       painel, 1);
    rgOrdenaImpresso->setObjectName(QStringLiteral("rgOrdenaImpresso"));
    grupos->addWidget(RadioGroup1);
    grupos->addWidget(rgStatus, 1);
    grupos->addWidget(rgOrdenaImpresso);

    auto* botoes = new QVBoxLayout;
    grupos->addLayout(botoes);
    BitBtn1 = static_cast<QPushButton*>(nomeia(new QPushButton(QStringLiteral("Filtrar"), painel), "BitBtn1"));
    ImprimirSala = static_cast<QPushButton*>(nomeia(new QPushButton(QStringLiteral("Imprimir"), painel), "ImprimirSala"));
    ImprimirSala->setToolTip(QStringLiteral("Imprimir Cirurgia Por Sala - Modelo Paisagem"));
    BitBtn2 = static_cast<QPushButton*>(nomeia(new QPushButton(QStringLiteral("Imprimir"), painel), "BitBtn2"));
    BitBtn2->setToolTip(QStringLiteral("Imprimir Cirurgia Por Sala - Modelo Retrato"));
    BitBtn3 = static_cast<QPushButton*>(nomeia(new QPushButton(QStringLiteral("Imprimir"), painel), "BitBtn3"));
    BitBtn3->setToolTip(QStringLiteral("Imprimir Cirurgia Por Sala - Modelo Paisagem (*Novo*)"));
    for (QPushButton* b : {BitBtn1, ImprimirSala, BitBtn2, BitBtn3})
        botoes->addWidget(b);
    botoes->addStretch();
    return painel;
}

void TAgendaCirurgica::ligaEventos()
{
    // "Filtrar" is connected to this object only, so a host may put its own handler in
    // its place.
    ui::connect(BitBtn1, &QPushButton::clicked, this, &TAgendaCirurgica::BitBtn1Click);
    ui::connect(ImprimirSala, &QPushButton::clicked, this, &TAgendaCirurgica::ImprimirSalaClick);
    ui::connect(BitBtn2, &QPushButton::clicked, this, &TAgendaCirurgica::BitBtn2Click);
    ui::connect(BitBtn3, &QPushButton::clicked, this, &TAgendaCirurgica::BitBtn3Click);
    ui::connect(SB2, &QPushButton::clicked, this, &TAgendaCirurgica::SB2Click);
    // activated is sent for the user's own choice and not for setCurrentIndex, so a box set from
    // code does not call its handler back. The same holds for the two professional lists below.
    connect(w_Intervalo, &QComboBox::activated, this, ui::guard([this] { w_IntervaloChange(); }));
    connect(w_Medico1, &QLineEdit::editingFinished, this, ui::guard([this] { w_Medico1Click(); }));
    connect(w_Medico2, &QLineEdit::editingFinished, this, ui::guard([this] { w_Medico2Exit(); }));
    connect(w_MedicoInicio, &QComboBox::activated, this, ui::guard([this] { w_MedicoInicioClick(); }));
    connect(w_MedicoFim, &QComboBox::activated, this, ui::guard([this] { w_MedicoFimClick(); }));
    ui::connect(cbTodosMedicos, &QCheckBox::clicked, this, &TAgendaCirurgica::cbTodosMedicosClick);
    // The header reports a section number, while the sort looks up a field name. The bounds check
    // skips a section that has no column.
    connect(DbGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, ui::guard([this](int secao) {
                const auto& colunas = DbGrid1->columns();
                if (secao >= 0 && secao < int(colunas.size()))
                    DbGrid1TitleClick(colunas.at(secao)->fieldName);
            }));
    // The signal covers the whole application, so focoMudou picks out the moves that concern the
    // panel. With `this` as the context object the connection ends with the panel.
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* antes, QWidget* agora) { ui::guarded([&] { focoMudou(antes, agora); }); });
}

// Either widget may be null, as when the focus comes from another program, and null counts as
// outside. A move between two boxes of the panel does nothing, which keeps the dates the user has
// set, since FrameEnter puts both back to today.
void TAgendaCirurgica::focoMudou(QWidget* antes, QWidget* agora)
{
    // Entering is the focus coming in from outside the panel.
    const bool dentroAgora = agora && isAncestorOf(agora);
    const bool dentroAntes = antes && isAncestorOf(antes);
    if (dentroAgora && !dentroAntes)
        FrameEnter();
}

// A hook may be assigned after the panel was built; looking again at each showing enables the
// buttons whose report has arrived meanwhile.
void TAgendaCirurgica::showEvent(QShowEvent* evento)
{
    habilitaImpressoes();
    QWidget::showEvent(evento);
}
