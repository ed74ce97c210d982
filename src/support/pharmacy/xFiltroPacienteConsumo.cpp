/*
 * Lets the user choose cost centres, a period and attendance types, then lists the matching
 * attendances with two calculated columns. The constructor prepares the query with a spare line,
 * which TelaClick fills and then opens the query; CalculaCampos works out the ventilation and
 * consumption values for a row. Attendances are read through the Fatura connection, stock
 * movements and prices through Almoxa. The cost centres don't filter the rows: they only limit the
 * movements that are added up. The edits hold the codes that count, and the combos are a way to
 * fill them in.
 */
#include "support/pharmacy/xFiltroPacienteConsumo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QPointer>

#include "core/xRotinasDatas.h"
#include "core/xRotinasGrade.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/Modal.h"
#include "support/pharmacy/xTabFiltroAlmoxa.h"

namespace {
namespace WS_UNIDADE {

QString S(const char* texto)
{
    return QString::fromUtf8(texto);
}

// Zero-based index of the spare line in the SQL set by the constructor, between the WHERE and the
// ORDER BY. Adding or removing a line above it means changing this number, or TelaClick would
// overwrite another part of the query.
constexpr int kLinhaFiltro = 5;

// Fills the combo with names, each carrying its CCUSTO code as item data, which is what the edits
// are matched against. The walk moves the list's cursor, so the row it was on is restored
// afterwards: the constructor reads the current row for the initial choice.
void PreencheCentros(QComboBox* combo, db::DataSet& lista)
{
    combo->clear();
    const db::Bookmark marca = lista.bookmark();
    for (lista.first(); !lista.eof(); lista.next())
        combo->addItem(lista.field(QStringLiteral("A_NOME")).asString().trimmed(),
                       lista.field(QStringLiteral("CCUSTO")).asInteger());
    if (lista.bookmarkValid(marca))
        lista.gotoBookmark(marca);
}

}  // namespace WS_UNIDADE
}  // namespace

void AbreConsumoPorPaciente(QWidget* dono)
{
    // Owned by the main window, so it goes before the data modules it reads.
    static QPointer<TFiltroPacienteConsumo> filtro;
    // The QPointer turns null when the parent deletes the dialog, so a later call builds a new
    // one. While it lives, the same dialog is reused with its last filters, and `dono` is not used
    // again.
    if (!filtro)
        filtro = new TFiltroPacienteConsumo(dono);
    ui::Modal::exec(*filtro);
}

TFiltroPacienteConsumo::TFiltroPacienteConsumo(QWidget* parent) : QDialog(parent)
{
    namespace x = WS_UNIDADE;
    setObjectName(QStringLiteral("FiltroPacienteConsumo"));
    setWindowTitle(QStringLiteral("Filtro de Consumo por Paciente"));
    resize(914, 682);
    // The cost centre lists live in a shared module, created here if nobody has done so yet. Dados
    // must already exist, as its connections are used without a check.
    if (!TabFiltroAlmoxa)
        CriaTabFiltroAlmoxa(*Dados->conexoes().Almoxa, *Dados->conexoes().TransAlmoxa);

    Consulta = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    // The fixed conditions stand in the WHERE line, so the filter put on the spare line has to
    // begin with AND.
    Consulta->sql().setLines(
        {QStringLiteral("SELECT distinct C.CODIGOPLA, CAST(C.A_DATAFAT AS DATE) AS DATA, C.A_HORA, CAST(C.DATASAIDA AS "
                        "DATE) AS DATASAIDA, C.A_CID, C.CODIGOPAC, C.CODIGOCPS, M.A_NOME AS NOMEPROFISSIONAL, P.A_NOME AS "
                        "NOMEPACIENTE, C.HORASAIDA , C.MOTIVO, P.NASC, C.CORONAVIRUS"),
         QStringLiteral("FROM CPS1 C"), QStringLiteral("INNER JOIN MEDICOS M  ON  (C.MEDRESP = M.A_MEDICOS)  "),
         QStringLiteral("INNER JOIN PACIENTE P  ON  (C.CODIGOPAC = P.CODIGOPAC)  "),
         QStringLiteral("WHERE (C.CODIGOPLA>1) AND (C.CODIGOPLA <> 9)"), QString(),
         QStringLiteral("Order by C.A_DATAFAT, C.A_HORA")});
    // These two are not in the SELECT; CalculaCampos supplies their values through the handler
    // below.
    Consulta->addField(QStringLiteral("RESPIRADOR"), db::FieldType::String, 1, db::FieldKind::Calculated);
    Consulta->addField(QStringLiteral("CONSUMO"), db::FieldType::Bcd, 0, db::FieldKind::Calculated).displayFormat =
        QStringLiteral("#,##0.00");
    Consulta->onCalcFields = [this](db::DataSet& ds) { CalculaCampos(ds); };
    xConsulta = new db::DataSource(Consulta, this);

    auto* raiz = new QVBoxLayout(this);
    auto* filtros = new QGridLayout;
    raiz->addLayout(filtros);
    filtros->addWidget(new QLabel(QStringLiteral(" Centro de Custos "), this), 0, 0);
    EditCCusto1 = new QLineEdit(this);
    ComboCCusto1 = new QComboBox(this);
    EditCCusto2 = new QLineEdit(this);
    ComboCCusto2 = new QComboBox(this);
    filtros->addWidget(new QLabel(QStringLiteral("De"), this), 0, 1);
    filtros->addWidget(EditCCusto1, 0, 2);
    filtros->addWidget(ComboCCusto1, 0, 3);
    filtros->addWidget(new QLabel(x::S("Até"), this), 0, 4);
    filtros->addWidget(EditCCusto2, 0, 5);
    filtros->addWidget(ComboCCusto2, 0, 6);
    filtros->addWidget(new QLabel(QStringLiteral(" Intervalo de Data "), this), 1, 0);
    w_Data1 = new QDateEdit(QDate::currentDate(), this);
    w_Data2 = new QDateEdit(QDate::currentDate(), this);
    filtros->addWidget(new QLabel(QStringLiteral("De"), this), 1, 1);
    filtros->addWidget(w_Data1, 1, 2);
    filtros->addWidget(new QLabel(QStringLiteral("Ate"), this), 1, 3);
    filtros->addWidget(w_Data2, 1, 4);
    w_Intervalo = new QComboBox(this);
    // The position of each item is passed as it is to InicioPeriodo and FimPeriodo, so the order
    // here must stay in step with those routines.
    w_Intervalo->addItems({QStringLiteral("Hoje"), QStringLiteral("Ontem"), QStringLiteral("Ultimos 7 dias"),
                           x::S("Mês atual"), x::S("Ultimo Mês"), QStringLiteral("Ultimos 30 dias")});
    filtros->addWidget(new QLabel(QStringLiteral("Intervalo"), this), 1, 5);
    filtros->addWidget(w_Intervalo, 1, 6);
    filtros->addWidget(new QLabel(QStringLiteral(" Tipo de Atendimento "), this), 2, 0);
    CheckEmergencia = new QCheckBox(x::S("Emergência"), this);
    CheckInternamento = new QCheckBox(QStringLiteral("Internamento"), this);
    CheckEmergencia->setChecked(true);
    CheckInternamento->setChecked(true);
    filtros->addWidget(CheckEmergencia, 2, 1);
    filtros->addWidget(CheckInternamento, 2, 2);

    DBGrid1 = new ui::DBGrid(xConsulta, this);
    const struct {
        const char* campo;
        const char* titulo;
    } colunas[] = {{"CODIGOPLA", "Tipo"},     {"DATA", "Data"},           {"A_HORA", "Hora"},
                   {"CODIGOPAC", "Prontuário"}, {"CODIGOCPS", "Atendimento"}, {"NOMEPACIENTE", "Paciente"},
                   {"NASC", "Nasc"},          {"RESPIRADOR", "Respirador"}, {"CONSUMO", "R$ Consumo"},
                   {"A_CID", "CID"},          {"DATASAIDA", "Data Saida"}, {"HORASAIDA", "Hora"},
                   {"MOTIVO", "Motivo"},      {"CORONAVIRUS", "Covid?"},   {"NOMEPROFISSIONAL", "Profissional"}};
    for (const auto& c : colunas)
        DBGrid1->addColumn(QString::fromLatin1(c.campo), x::S(c.titulo));
    DBGrid1->setGridReadOnly(true);
    PintaLinhaGrid(*DBGrid1);
    raiz->addWidget(DBGrid1, 1);
    auto* botoes = new QHBoxLayout;
    BotaoTela = new QPushButton(QStringLiteral("&Tela"), this);
    BotaoImpressora = new QPushButton(QStringLiteral("&Impressora"), this);
    BotaoFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    botoes->addWidget(BotaoTela);
    botoes->addWidget(BotaoImpressora);
    botoes->addStretch();
    botoes->addWidget(BotaoFechar);
    raiz->addLayout(botoes);

    // The lists must be open before the combos are filled from them.
    TabFiltroAlmoxa->AbreTabelaCustos();
    x::PreencheCentros(ComboCCusto1, *TabFiltroAlmoxa->Custos1);
    x::PreencheCentros(ComboCCusto2, *TabFiltroAlmoxa->Custos2);
    // With no cost centres the edits stay empty, which CodigoCCusto reads as 0.
    if (!TabFiltroAlmoxa->Custos1->isEmpty()) {
        EditCCusto1->setText(TabFiltroAlmoxa->Custos1->field(QStringLiteral("CCUSTO")).asString());
        ComboCCusto1->setCurrentIndex(ComboCCusto1->findData(TabFiltroAlmoxa->Custos1->field(QStringLiteral("CCUSTO")).asInteger()));
        EditCCusto2->setText(TabFiltroAlmoxa->Custos2->field(QStringLiteral("CCUSTO")).asString());
        ComboCCusto2->setCurrentIndex(ComboCCusto2->findData(TabFiltroAlmoxa->Custos2->field(QStringLiteral("CCUSTO")).asInteger()));
    }
    // Keeps each edit and its combo in step, both ways. Qt emits activated for a choice by the
    // user and not for setCurrentIndex, so the two handlers don't set each other off.
    for (auto [edit, combo] : {std::pair{EditCCusto1, ComboCCusto1}, std::pair{EditCCusto2, ComboCCusto2}}) {
        ui::connect(combo, &QComboBox::activated, this, [edit, combo](int i) {
            if (i >= 0)
                edit->setText(QString::number(combo->itemData(i).toInt()));
        });
        ui::connect(edit, &QLineEdit::editingFinished, this, [edit, combo] {
            // A code not in the list gives index -1 and leaves the combo without a selection,
            // while the edit keeps the typed code, which is still the one used.
            combo->setCurrentIndex(combo->findData(edit->text().trimmed().toInt()));
        });
    }
    ui::connect(w_Intervalo, &QComboBox::activated, this, [this](int i) { EscolheIntervalo(i); });
    ui::connect(BotaoTela, &QPushButton::clicked, this, [this] { TelaClick(); });
    ui::connect(BotaoImpressora, &QPushButton::clicked, this, [this] { TelaClick(); });
    ui::connect(BotaoFechar, &QPushButton::clicked, this, [this] { done(2); });
}

TFiltroPacienteConsumo::~TFiltroPacienteConsumo() = default;

// Only moves the two dates; the list changes when TelaClick runs next.
void TFiltroPacienteConsumo::EscolheIntervalo(int indice)
{
    w_Data1->setDate(InicioPeriodo(indice));
    w_Data2->setDate(FimPeriodo(indice));
}

// Empty or non-numeric text gives 0, with no message.
int TFiltroPacienteConsumo::CodigoCCusto(QLineEdit* edit) const
{
    return edit->text().trimmed().toInt();
}

void TFiltroPacienteConsumo::TelaClick()
{
    // The end is exclusive and set to midnight after the last day, so that whole day counts
    // whatever the time. From the 10th to the 12th, rows from the 10th 00:00 up to, but not
    // including, the 13th 00:00 are taken.
    QString filtro = QStringLiteral("AND C.A_DATAFAT >= :DATA1 AND C.A_DATAFAT < :DATA2");
    const bool emergencia = CheckEmergencia->isChecked();
    const bool internamento = CheckInternamento->isChecked();
    // With neither box ticked no type condition is added, and the query's fixed conditions on
    // CODIGOPLA alone decide.
    if (emergencia && internamento)
        filtro += QStringLiteral(" AND C.CODIGOPLA IN (2, 3, 7)");
    else if (emergencia)
        filtro += QStringLiteral(" AND C.CODIGOPLA = 2");
    else if (internamento)
        filtro += QStringLiteral(" AND C.CODIGOPLA IN (3, 7)");
    Consulta->close();
    // Replaces the whole line, so repeated clicks don't pile up conditions. It comes before the
    // parameters are set because DATA1 and DATA2 appear in this line alone.
    Consulta->sql().setLine(WS_UNIDADE::kLinhaFiltro, filtro);
    Consulta->param(QStringLiteral("DATA1")).setValue(QDateTime(w_Data1->date(), QTime(0, 0)));
    Consulta->param(QStringLiteral("DATA2")).setValue(QDateTime(w_Data2->date().addDays(1), QTime(0, 0)));
    Consulta->open();
}

// Runs its own queries for the row it is given, so a long period costs several reads per
// attendance. The cost centre edits are read at that moment, not when the main query was opened.
void TFiltroPacienteConsumo::CalculaCampos(db::DataSet& ds)
{
    const int cps = ds.field(QStringLiteral("CODIGOCPS")).asInteger();
    // Takes the value from the attendance's latest evaluation by DATAHORA.
    ds.field(QStringLiteral("RESPIRADOR"))
        .setValue(db::scalar(*Dados->conexoes().Fatura,
                             QStringLiteral("SELECT FIRST 1 VENTMECANICA FROM AVALIACAOENF WHERE CODIGOCPS = :C "
                                            "ORDER BY DATAHORA DESC"),
                             {{QStringLiteral("C"), cps}}, Dados->conexoes().TransFatura)
                      .toString()
                      .trimmed());
    db::Database& estoque = *Dados->conexoes().Almoxa;
    db::Transaction* trans = Dados->conexoes().TransAlmoxa;
    db::Statement itens(estoque, trans);
    // The loop reads these columns by position: 0 is the product, 1 the type and 2 the quantity.
    itens.setSql(QStringLiteral("SELECT PRODUTO, TIPO, QTD FROM COBRADO_DEVOLVIDO(:CPS, :CC1, :CC2) ORDER BY PRODUTO"));
    itens.param(QStringLiteral("CPS")).setAsInteger(cps);
    itens.param(QStringLiteral("CC1")).setAsInteger(CodigoCCusto(EditCCusto1));
    itens.param(QStringLiteral("CC2")).setAsInteger(CodigoCCusto(EditCCusto2));
    itens.execute();
    db::Statement preco(estoque, trans);
    // Set up once and run again for each movement with another product number. The highest INDICE
    // decides which entry gives the price.
    preco.setSql(QStringLiteral("SELECT FIRST 1 UNITARIO FROM ENTRA2 WHERE NUMERO = :P ORDER BY INDICE DESC"));
    util::Currency consumo;
    while (itens.next()) {
        preco.param(QStringLiteral("P")).setAsInteger(itens.value(0).toInt());
        const QVariant unitario = preco.scalar();
        // A null price counts as zero, so such a product leaves the total unchanged. Four units at
        // 2.50 add 10.00, and one returned unit takes off 2.50, leaving 7.50.
        const util::Currency valor = util::Currency::fromDouble(unitario.isNull() ? 0.0 : unitario.toDouble()) *
                                     itens.value(2).toLongLong();
        // Type D is subtracted; every other type is added.
        if (itens.value(1).toString().trimmed() == QLatin1String("D"))
            consumo -= valor;
        else
            consumo += valor;
    }
    ds.field(QStringLiteral("CONSUMO")).setValue(QVariant::fromValue(consumo));
}
