// "Busca por Ala": the wards with active beds and, for the ward under the cursor, its
// occupied beds today with their patients.
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/ExceptionGuard.h"
#include "data/xGradeLista.h"
#include "workstation/xPrincipal.h"
#include "data/xPrincipalDesenho.h"

namespace {
namespace WS_UNIDADE {

// Builds a dataset on the Fatura connection and its transaction. Without Dados both pointers are
// null, so the tab can still be constructed; dono is handed over as the owner.
db::DataSet* conjunto(QObject* dono, const char* nome)
{
    auto* d = new db::DataSet(Dados ? Dados->conexoes().Fatura : nullptr, Dados ? Dados->conexoes().TransFatura : nullptr,
                              dono);
    d->setObjectName(QString::fromLatin1(nome));
    return d;
}

// A display-only box bound to one field of fonte. Read-only is set on the widget as well as on its
// data side, so the box is not a way to change the bed query's rows.
ui::DBEdit* caixa(db::DataSource* fonte, const char* campo, const char* nome, QWidget* dono)
{
    auto* e = new ui::DBEdit(fonte, QString::fromLatin1(campo), dono);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setDataReadOnly(true);
    return e;
}

}  // namespace WS_UNIDADE
}  // namespace

// Wires a master-detail pair: when xAlas reports another ward, xAlasDataChange reruns the bed
// query for it, and the second grid and the four boxes follow through xLeitos. The datasets and
// their sources come first because the grids and boxes are bound to them. Nothing is opened here.
void TPrincipal::criaAbaAlas()
{
    using namespace WS_UNIDADE;
    using db::FieldKind;
    using db::FieldType;
    Alas = conjunto(this, "Alas");
    // The join gives one row per active bed, so DISTINCT is what keeps a ward with 12 active beds
    // from being listed 12 times. Being an inner join, it also leaves out wards with no active
    // bed.
    Alas->sql().setLines({"SELECT DISTINCT AL.A_ALA, AL.A_NOME FROM ALAS AL",
                          "INNER JOIN LEITOS L ON (L.A_GRUPO = AL.A_ALA)", "WHERE L.A_ATIVO = 'S'",
                          "ORDER BY AL.A_NOME"});
    xAlas = new db::DataSource(Alas, this);
    xAlas->setObjectName(QStringLiteral("xAlas"));

    Leitos = conjunto(this, "Leitos");
    // Starts from the occupancy of DIA, so a free bed gives no row. The WHERE tests columns of L,
    // so occupancy rows without a matching bed drop out in spite of the LEFT JOIN. PRESCRICAO
    // takes the earliest NOTAMED entry of the day, with A_NOTAMED breaking ties, and is null when
    // there is none.
    Leitos->sql().setLines({
        "SELECT O.CODLEITO AS LEITO, L.A_GRUPO, O.CORONAVIRUS, L.A_NOME, L.ESTADO, L.ANDAR, O.CODIGOCPS, C.A_DATAFAT,",
        "O.CODIGOPAC, C.CONVENIO, CV.A_NOME AS A_NOME1, L.CONTAR,",
        "(SELECT FIRST 1 N.A_NOTAMED FROM NOTAMED N WHERE N.CODIGOCPS = O.CODIGOCPS "
        "AND N.DATAHORA >= :HOJE AND N.DATAHORA < :AMANHA ORDER BY N.DATAHORA, N.A_NOTAMED) AS PRESCRICAO",
        "FROM OCUPLEITO2025(:DIA, 'S', '23:59') O",
        "LEFT JOIN LEITOS L ON (L.LEITO = O.CODLEITO)",
        "INNER JOIN CPS1 C ON (C.CODIGOCPS = O.CODIGOCPS) INNER JOIN CONVENIO CV ON (CV.CONVENIO = C.CONVENIO)",
        "WHERE L.A_GRUPO = :A_ALA AND L.A_ATIVO = 'S'",
        "ORDER BY L.A_NOME",
    });
    // These four fields are not in the SELECT; LeitosCalcFields fills them row by row. Their names
    // must match the ones used there, in the grid columns and in DBGrid2DblClick.
    Leitos->addField(QStringLiteral("NOMEPAC"), FieldType::String, 50, FieldKind::Calculated);
    Leitos->addField(QStringLiteral("NASC"), FieldType::DateTime, 0, FieldKind::Calculated).displayFormat =
        QStringLiteral("dd/mm/yyyy");
    Leitos->addField(QStringLiteral("SEXO"), FieldType::String, 1, FieldKind::Calculated);
    Leitos->addField(QStringLiteral("IDADE"), FieldType::Integer, 0, FieldKind::Calculated);
    Leitos->onCalcFields = [this](db::DataSet& d) { LeitosCalcFields(d); };
    xLeitos = new db::DataSource(Leitos, this);
    xLeitos->setObjectName(QStringLiteral("xLeitos"));
    ui::connect(xAlas, &db::DataSource::recordChanged, this, [this] { xAlasDataChange(); });

    DBGridAlas = new TGradeLista("DBGridAlas", TabPorAla);
    DBGridAlas->setDataSource(xAlas);
    DBGridAlas->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Ala"), 220);
    DBGrid2 = new TGradeLista("DBGrid2", TabPorAla);
    DBGrid2->setDataSource(xLeitos);
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } colunas[] = {
        {"A_NOME", "Leito", 120},        {"ESTADO", "Estado", 50},   {"NOMEPAC", "Paciente", 280},
        {"IDADE", "Idade", 45},          {"NASC", "Nascimento", 80}, {"SEXO", "Sexo", 40},
        {"CORONAVIRUS", "Sindrome Gripal", 100},
    };
    for (const auto& c : colunas)
        DBGrid2->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    for (TGradeLista* g : {DBGridAlas, DBGrid2})
        g->desenhaCelula = [this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
            return desenhaLinhaListrada(p, o, i);
        };
    DBGrid2->onDblClick = [this](ui::DBGrid&) { DBGrid2DblClick(); };

    w_LeitoAtendimento = caixa(xLeitos, "CODIGOCPS", "w_LeitoAtendimento", TabPorAla);
    // A_NOME1 is the alias given to the CONVENIO name in the query; plain A_NOME is the bed's
    // name.
    w_LeitoConvenio = caixa(xLeitos, "A_NOME1", "w_LeitoConvenio", TabPorAla);
    w_LeitoAndar = caixa(xLeitos, "ANDAR", "w_LeitoAndar", TabPorAla);
    w_LeitoInternado = caixa(xLeitos, "A_DATAFAT", "w_LeitoInternado", TabPorAla);

    auto* layout = new QHBoxLayout(TabPorAla);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(DBGridAlas);
    auto* direita = new QVBoxLayout;
    direita->addWidget(Panel14);
    Panel14->hide();
    direita->addWidget(DBGrid2, 1);
    auto* detalhes = new QFormLayout;
    detalhes->addRow(QStringLiteral("Atendimento"), w_LeitoAtendimento);
    detalhes->addRow(QStringLiteral("Convênio"), w_LeitoConvenio);
    detalhes->addRow(QStringLiteral("Andar onde se Encontra o Leito"), w_LeitoAndar);
    detalhes->addRow(QStringLiteral("Internado em"), w_LeitoInternado);
    direita->addLayout(detalhes);
    layout->addLayout(direita, 1);
}

void TPrincipal::xAlasDataChange()
{
    // Beds are shown only while the ward list is open and browsing; in any other state the old
    // beds are closed rather than left beside the wrong ward.
    if (!Alas->active() || Alas->state() != db::State::Browse) {
        Leitos->close();
        return;
    }
    // The date is read once so that the three parameters agree even if midnight passes meanwhile.
    // On 10 March, HOJE is 10 March 00:00 and AMANHA 11 March 00:00; the query includes the first
    // and excludes the second.
    const QDate hoje = QDate::currentDate();
    Leitos->close();
    Leitos->param(QStringLiteral("DIA")).setValue(hoje);
    Leitos->param(QStringLiteral("HOJE")).setValue(QDateTime(hoje, QTime(0, 0)));
    Leitos->param(QStringLiteral("AMANHA")).setValue(QDateTime(hoje.addDays(1), QTime(0, 0)));
    // With no wards there is no current A_ALA to read, so -1 is bound instead and the query can
    // still be opened.
    Leitos->param(QStringLiteral("A_ALA")).setValue(Alas->isEmpty() ? QVariant(-1) : Alas->field(QStringLiteral("A_ALA")).value());
    Leitos->open();
}

// Runs one PACIENTE lookup for each row calculated, on the same connection and transaction as the
// bed query. If CODIGOCPS is null, Dados is missing or the patient is not found, it returns early
// without writing the calculated fields.
void TPrincipal::LeitosCalcFields(db::DataSet& d)
{
    const db::Field& cps = d.field(QStringLiteral("CODIGOCPS"));
    if (cps.isNull() || !Dados)
        return;
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    q.setSql(QStringLiteral("SELECT A_NOME, NASC, SEXO FROM PACIENTE WHERE CODIGOPAC = :CODIGOPAC"));
    q.param(QStringLiteral("CODIGOPAC")).setValue(d.field(QStringLiteral("CODIGOPAC")).value());
    q.execute();
    if (!q.next())
        return;
    d.field(QStringLiteral("NOMEPAC")).setValue(q.value(0));
    d.field(QStringLiteral("NASC")).setValue(q.value(1));
    d.field(QStringLiteral("SEXO")).setValue(q.value(2));
    // The age is worked out as of today and needs a birth date; without one IDADE is not written.
    if (!q.value(1).isNull())
        d.field(QStringLiteral("IDADE")).setValue(IdadeAnos(QDate::currentDate(), q.value(1).toDate()));
    q.close();
}

// Paints the whole cell, background and text, and returns true in every case. The save and restore
// pair keeps the pen set here from leaking into later painting. Without Dados the colours fall
// back to the palette highlight and a light grey.
bool TPrincipal::desenhaLinhaListrada(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    const bool selecionada = opcao.state & QStyle::State_Selected;
    p->save();
    // Qt rows count from 0, and the stripe function is given row + 1, so the first row is passed
    // as 1.
    p->fillRect(opcao.rect, selecionada ? (Dados ? Dados->CorSelecao : opcao.palette.highlight().color())
                                        : desenholistas::FundoListrado(indice.row() + 1, Dados ? Dados->CorDBGrid
                                                                                               : QColor(0xEC, 0xEC, 0xEC)));
    p->setPen(selecionada ? opcao.palette.highlightedText().color() : QColor(Qt::black));
    p->drawText(opcao.rect.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                indice.data(Qt::DisplayRole).toString());
    p->restore();
    return true;
}

void TPrincipal::DBGrid2DblClick()
{
    db::DataSet& d = *Leitos;
    // The active test has to come first, since the later ones read the current row. A row without
    // CODIGOCPS has no attendance to choose.
    if (!d.active() || d.isEmpty() || d.field(QStringLiteral("CODIGOCPS")).isNull())
        return;
    EscolhaAtendimento e;
    e.lista = ListaAtendimento::Leitos;
    e.nome = d.field(QStringLiteral("NOMEPAC")).asString();
    e.codigocps = d.field(QStringLiteral("CODIGOCPS")).asLargeInt();
    e.codigopac = d.field(QStringLiteral("CODIGOPAC")).asLargeInt();
    // A birth date of 5 March 1980 gives "Nasc:05/03/1980", and a null one just "Nasc:". Month is
    // MM here because Qt reads lower-case mm as minutes.
    e.dica = QStringLiteral("Nasc:") +
             (d.field(QStringLiteral("NASC")).isNull()
                  ? QString()
                  : d.field(QStringLiteral("NASC")).asDateTime().toString(QStringLiteral("dd/MM/yyyy")));
    EscolheAtendimento(e);
}
