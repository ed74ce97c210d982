/*
 * Lists the exam items of yesterday and today in a modal window, filters them by patient name and
 * opens the report page of the selected one. Mostra creates the window once and keeps it in a
 * pointer of this unit; the constructor builds the dataset and the controls and ends by loading
 * the list. Each load goes through Abre, which rewrites the search line, binds the period, reads
 * the result values into valores_ and only then opens the dataset. The calculated columns are
 * filled from that hash, row by row, by LAUDOSLABCalcFields.
 */
#include "support/exams/xresultadoexames.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/xDados.h"
#include "data/xEnderecoWebLaudos.h"
#include "data/xNomeStatusExame.h"
#include "inpatient/prescription/xResultadosLab.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/GridColumn.h"
#include "platform/ui/Modal.h"

namespace {
namespace WS_UNIDADE {

// Zero-based index of the line left blank in the constructor's select, between WHERE and ORDER BY.
// Adding or removing a line above it means changing this number too.
constexpr int LinhaPesquisa = 9;
// Set by Mostra alone and cleared by the destructor, so a window constructed directly is not
// registered here.
Tresultadoexames* instancia = nullptr;

// The items of yesterday and today: the same range for the list and for its values.
QPair<QDateTime, QDateTime> Periodo()
{
    // The end is exclusive: on 10 March the range runs from 9 March 00:00 up to, but not
    // including, 11 March 00:00. That covers all of today whatever time a row carries.
    const QDate hoje = QDate::currentDate();
    return {QDateTime(hoje.addDays(-1), QTime(0, 0)), QDateTime(hoje.addDays(1), QTime(0, 0))};
}

}  // namespace WS_UNIDADE
}  // namespace

Tresultadoexames::Tresultadoexames(QWidget* parent) : QDialog(parent)
{
    using db::FieldKind;
    using db::FieldType;
    setObjectName(QStringLiteral("resultadoexames"));
    setWindowTitle(QStringLiteral("Resultados de Exames"));
    LAUDOSLAB = new db::DataSet(Dados->conexoes().Fatura, Dados->conexoes().TransFatura, this);
    LAUDOSLAB->setObjectName(QStringLiteral("LAUDOSLAB"));
    // Items without a report stay in the list, because CPSLAUDO2 comes in by a left join; NUMLAUDO
    // is then null, which the status uses. The blank entry is the place where Abre puts the name
    // condition.
    LAUDOSLAB->sql().setLines({
        "SELECT DISTINCT I.INDICE, L.INDICE AS NUMLAUDO, L.ASSINATURA1, I.DATA, I.HORA, I.DATA1,",
        "M.A_NOME AS NOMEPROFISSIONAL, S.A_NOME AS NOMEPROCEDIMENTO, C1.CODIGOPLA, S.LAB, S.A_TIPO, I.MATCOLETA,",
        "I.CREMEBSOL, COALESCE(I.GRUPOSUS, '00') || I.CODIGOAMB AS CODIGOAMB, COALESCE(I.DHE, 'N') AS DHE,",
        "I.ESPECIALIDADE, I.MATERIAL, I.MNM, I.CID, I.CODIGOCPS2, I.STATUS_LAB, I.TEXTOCRITICO, P.A_NOME AS NOMEPAC,",
        "(SELECT FIRST 1 L2.CODIGOCPS2 FROM CPSLAUDO2 L2 WHERE L2.CODIGOCPS2 = I.INDICE) AS LAUDADO",
        "FROM CPS2 I INNER JOIN CPS1 C1 ON (C1.CODIGOCPS = I.CODIGOCPS2) INNER JOIN SERVICOS S ON (S.CODIGOSERV = I.CODIGOSERV)",
        "INNER JOIN MEDICOS M ON (M.A_MEDICOS = I.A_MEDICOS) INNER JOIN PACIENTE P ON (P.CODIGOPAC = C1.CODIGOPAC)",
        "LEFT JOIN CPSLAUDO2 L ON (L.CODIGOCPS2 = I.INDICE)",
        "WHERE I.DATA >= :ONTEM AND I.DATA < :AMANHA AND S.A_TIPO IN ('E', 'Q', 'U', 'R')",
        "",
        "ORDER BY I.DATA DESC, I.HORA DESC",
    });
    LAUDOSLAB->addField(QStringLiteral("DATA"), FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy");
    LAUDOSLAB->addField(QStringLiteral("HORA"), FieldType::DateTime).displayFormat = QStringLiteral("hh:nn");
    LAUDOSLAB->addField(QStringLiteral("DATA1"), FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy hh:nn");
    // The three calculated fields do not come from the select; LAUDOSLABCalcFields fills them. The
    // size of 200 goes with the cut made there, so change both together.
    LAUDOSLAB->addField(QStringLiteral("RESULTADO"), FieldType::String, 200, FieldKind::Calculated);
    LAUDOSLAB->addField(QStringLiteral("NomeStatus"), FieldType::String, 30, FieldKind::Calculated);
    LAUDOSLAB->addField(QStringLiteral("DEPENDENCIA"), FieldType::String, 15, FieldKind::Calculated);
    LAUDOSLAB->onCalcFields = [this](db::DataSet& d) { LAUDOSLABCalcFields(d); };
    xLAUDOSLAB = new db::DataSource(LAUDOSLAB, this);

    auto* raiz = new QVBoxLayout(this);
    PanelTitulo = new QLabel(QStringLiteral("Resultado de Exames"), this);
    PanelTitulo->setAlignment(Qt::AlignCenter);
    QFont f = PanelTitulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    PanelTitulo->setFont(f);
    raiz->addWidget(PanelTitulo);
    auto* pesquisa = new QHBoxLayout;
    pesquisa->addWidget(new QLabel(QStringLiteral("Pesquisa"), this));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    ui::connect(Edit1, &QLineEdit::textEdited, this, [this](const QString& t) {
        // Turns the typed text into capitals. setText moves the cursor to the end, so the position
        // is put back, which keeps typing in the middle of a name possible. textEdited is not
        // emitted for a change made by code, so this does not call itself.
        if (t != t.toUpper()) {
            const int pos = Edit1->cursorPosition();
            Edit1->setText(t.toUpper());
            Edit1->setCursorPosition(pos);
        }
    });
    pesquisa->addWidget(Edit1, 1);
    Button1 = new QPushButton(QStringLiteral("Buscar"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    pesquisa->addWidget(Button1);
    raiz->addLayout(pesquisa);

    DBGrid1 = new ui::DBGrid(xLAUDOSLAB, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setEditingEnabled(false);
    DBGrid1->setRowSelect(true);
    // The grid's columns in display order. A width of 0 creates the column but hides it, as with
    // RESULTADO and ASSINATURA1.
    const struct {
        const char* campo;
        const char* titulo;
        int largura;   // 0: hidden
    } colunas[] = {
        {"CODIGOCPS2", "Atendimento", 70},       {"NOMEPAC", "Nome do Paciente", 220},
        {"DEPENDENCIA", "Local", 90},            {"A_TIPO", "Tipo", 35},
        {"DATA1", "Coletado", 110},              {"DATA", "Data", 75},
        {"HORA", "Hora", 45},                    {"CODIGOAMB", "Cód Procedimento", 90},
        {"NomeStatus", "Status", 120},           {"LAB", "MNM", 50},
        {"NOMEPROCEDIMENTO", "Procedimento", 220}, {"RESULTADO", "Resultado", 0},
        {"NOMEPROFISSIONAL", "Profissional", 180}, {"ASSINATURA1", "Assinatura", 0},
        {"TEXTOCRITICO", "Observação", 200},
    };
    for (const auto& c : colunas) {
        // The titles hold accented letters and are read as UTF-8; the field names are plain ASCII.
        ui::GridColumn& coluna = DBGrid1->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
        coluna.visible = c.largura > 0;
        coluna.readOnly = true;
    }
    raiz->addWidget(DBGrid1, 1);
    SpeedButton1 = new QPushButton(QStringLiteral("Exibir laudo"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    raiz->addWidget(SpeedButton1, 0, Qt::AlignLeft);
    resize(1000, 600);

    ui::connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    ui::connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    // Comes last because Abre needs the dataset, its calculated fields and Edit1 to exist already.
    // The box is still empty here, so the first list has no name filter.
    Abre();
}

// Clears the pointer only when it refers to this window. Without this, Mostra would use a window
// that is gone, for instance after its owner was destroyed.
Tresultadoexames::~Tresultadoexames()
{
    if (WS_UNIDADE::instancia == this)
        WS_UNIDADE::instancia = nullptr;
}

// Null until Mostra has run, and again after the window is destroyed.
Tresultadoexames* Tresultadoexames::Instancia()
{
    return WS_UNIDADE::instancia;
}

void Tresultadoexames::Mostra(QWidget* dono)
{
    // A reference to the pointer itself, so the assignment below registers the new window.
    auto*& j = WS_UNIDADE::instancia;
    // dono counts only for the call that creates the window. Later calls reuse it, and Mostra does
    // not run Abre again; "Buscar" reads the list anew.
    if (!j)
        j = new Tresultadoexames(dono);
    ui::Modal::exec(*j);
}

// Reloads the list with the text now in Edit1. The dataset is closed first because its statement
// and parameters are about to change.
void Tresultadoexames::Abre()
{
    db::DataSet& d = *LAUDOSLAB;
    d.close();
    const QString texto = Edit1->text();
    // With an empty box the line goes back to blank, and the statement has no NOME parameter; that
    // is why NOME is bound below only when there is text.
    const QString condicao = texto.isEmpty() ? QString() : QStringLiteral(" AND P.A_NOME LIKE :NOME ");
    if (d.sql().line(WS_UNIDADE::LinhaPesquisa) != condicao)
        d.sql().setLine(WS_UNIDADE::LinhaPesquisa, condicao);
    const auto [ontem, amanha] = WS_UNIDADE::Periodo();
    // Bound after the statement is settled, as the text decides which parameters exist.
    d.param(QStringLiteral("ONTEM")).setValue(ontem);
    d.param(QStringLiteral("AMANHA")).setValue(amanha);
    // The name may occur anywhere: "SILVA" becomes "%SILVA%".
    if (!texto.isEmpty())
        d.param(QStringLiteral("NOME")).setValue(QLatin1Char('%') + texto + QLatin1Char('%'));
    // Must run before open(), since the calculated fields look their values up in valores_; the
    // other way round they would show those of the previous load.
    LeValores();
    d.open();
}

// Reads the values of every attendance that has an item in the period, without the name filter.
// The hash is emptied first, so values from an earlier load do not pile up.
void Tresultadoexames::LeValores()
{
    valores_.clear();
    const auto [ontem, amanha] = WS_UNIDADE::Periodo();
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT V.CPS, V.MNM, V.VALOR FROM CPSLAUDOVAR V WHERE V.CPS IN "
                            "(SELECT I.CODIGOCPS2 FROM CPS2 I WHERE I.DATA >= :ONTEM AND I.DATA < :AMANHA) "
                            "ORDER BY V.CPS, V.MNM, V.INDICE"));
    q.param(QStringLiteral("ONTEM")).setValue(ontem);
    q.param(QStringLiteral("AMANHA")).setValue(amanha);
    q.execute();
    // The key is the attendance with the trimmed mnemonic, the same pair the calculated field
    // looks up. Rows arrive ordered by INDICE within a pair, so the list keeps that order.
    while (q.next())
        valores_[{q.value(0).toLongLong(), q.value(1).toString().trimmed()}].append(q.value(2).toString().trimmed());
}

// Fills the calculated fields of one row from its stored fields and valores_, without a query of
// its own.
void Tresultadoexames::LAUDOSLABCalcFields(db::DataSet& d)
{
    const QString mnemonico = d.field(QStringLiteral("LAB")).asString().trimmed();
    // An item without a mnemonic gets an empty text, and so does a pair with no values, because
    // value() then gives an empty list. Two values "13" and "40" show as "13, 40", cut at 200
    // characters.
    d.field(QStringLiteral("RESULTADO"))
        .setValue(mnemonico.isEmpty()
                      ? QString()
                      : valores_.value({d.field(QStringLiteral("CODIGOCPS2")).asLargeInt(), mnemonico})
                            .join(QStringLiteral(", "))
                            .left(200));
    d.field(QStringLiteral("DEPENDENCIA")).setValue(DependenciaLaudo(d.field(QStringLiteral("CODIGOPLA")).asInteger()));
    // Gathers what the status depends on. temNumLaudo comes from the joined report and laudado
    // from the subselect on the same table; the variant passed to NomeStatus picks this window's
    // wording.
    SituacaoExame s;
    s.tipo = d.field(QStringLiteral("A_TIPO")).asString();
    s.temNumLaudo = !d.field(QStringLiteral("NUMLAUDO")).isNull();
    s.assinatura = d.field(QStringLiteral("ASSINATURA1")).asString();
    s.statusLab = d.field(QStringLiteral("STATUS_LAB")).asString();
    s.laudado = !d.field(QStringLiteral("LAUDADO")).asString().isEmpty();
    d.field(QStringLiteral("NomeStatus")).setValue(NomeStatus(s, VarianteStatusExame::ResultadosExames));
}

void Tresultadoexames::Button1Click()
{
    Abre();
}

void Tresultadoexames::SpeedButton1Click()
{
    db::DataSet& d = *LAUDOSLAB;
    const QString base = EnderecoBaseLaudos();
    // Without a configured base address, an open list or a row there is nothing to show, and the
    // click does nothing.
    if (base.isEmpty() || !d.active() || d.isEmpty())
        return;
    // The image report is tried first. Only when that call returns false is an address built from
    // the item's type, attendance and date.
    if (AbreLaudoDeImagemDaLista(d, base))
        return;
    AbreEnderecoLaudo(EnderecoLaudo(base, d.field(QStringLiteral("A_TIPO")).asString(),
                                    d.field(QStringLiteral("CODIGOCPS2")).asLargeInt(),
                                    d.field(QStringLiteral("DATA")).asDate(), std::nullopt));
}
