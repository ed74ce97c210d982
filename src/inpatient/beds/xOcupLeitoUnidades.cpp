// "Busca por Unidades": the wards with active beds, the beds of the current ward (only
// the occupied ones, or every active bed), the hospital's and the ward's occupancy; the
// bed-map glyph and the emergency re-evaluation.
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <optional>

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "data/xIndicacaoSepse.h"
#include "inpatient/beds/xOcupLeito.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Dialogs.h"
#include "data/xGradeLista.h"
#include "data/xPrincipalDesenho.h"

namespace {
namespace WS_UNIDADE {

constexpr int LinhaJuncaoLeitos = 2;
constexpr int LinhaJuncaoAtendimento = 3;

// "#,##%": a whole percentage with thousands separators.
QString porcento(const QVariant& v)
{
    // A null rate gives an empty text, so the label goes blank and does not claim 0%.
    if (v.isNull())
        return {};
    // Halves round away from zero: 87.5 becomes "88%", and 1234.4 becomes "1.234%" with the
    // Brazilian separator.
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(qRound64(v.toDouble())) + QLatin1Char('%');
}

// The bed grid's mark column: a COVID case, else the sepsis or the fever indication.
int IconeLeito(const QString& coronavirus, int sepse, double temperatura)
{
    // The COVID mark wins over sepsis and fever: a bed with "C" and a high sepsis level still gets
    // icon 16. Trimming lets a padded "C " match too.
    if (coronavirus.trimmed() == QLatin1String("C"))
        return 16;
    return desenholistas::IconeSepse(sepse, temperatura);
}

}  // namespace WS_UNIDADE
}  // namespace

// An occupant decides before the bed's own state does: codigoint 120 with estado "4" gives
// "Ocupado", while a null or zero codigoint with "4" gives "Desativado".
QString TOcupLeito::SituacaoNoMapa(const QString& estado, const QVariant& codigoint)
{
    if (!codigoint.isNull() && codigoint.toInt() != 0)
        return QStringLiteral("Ocupado");
    const QString e = estado.trimmed();
    if (e == QLatin1String("1"))
        return QStringLiteral("Livre");
    if (e == QLatin1String("2"))
        return QStringLiteral("Em Limpeza");
    if (e == QLatin1String("3"))
        return QStringLiteral("Em Reforma");
    if (e == QLatin1String("4"))
        return QStringLiteral("Desativado");
    // Every other code ends here, an empty one included, so a new ESTADO value shows as reserved
    // until it gets its own case.
    return QStringLiteral("Reservado");
}

// The datasets come first because the grids are built on their sources, and the signals come last.
// No query is opened here; the data is loaded when the tab is entered.
void TOcupLeito::criaAbaUnidades()
{
    const TDados::Conexoes& c = Dados->conexoes();
    Alas = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    // The join yields one row per active bed and DISTINCT folds them into one row per ward. A ward
    // without an active bed gets no row.
    Alas->sql().setLines({QStringLiteral("SELECT DISTINCT ALAS.A_ALA, ALAS.A_NOME FROM ALAS"),
                          QStringLiteral("INNER JOIN LEITOS ON (LEITOS.A_GRUPO = ALAS.A_ALA AND LEITOS.A_ATIVO = 'S')"),
                          QStringLiteral("ORDER BY ALAS.A_NOME ASC")});
    xAlas = std::make_unique<db::DataSource>(Alas.get());

    Leitos = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    // As first built, the query lists just the occupied beds although the checkbox starts
    // unticked: the inner join on CPS1 drops beds without an admission, and the WHERE on LEITOS
    // removes the rows the LEFT JOIN left unmatched. Keep one clause per line, because the joins
    // are replaced by position.
    Leitos->sql().setLines({
        QStringLiteral("SELECT LEITOS.LEITO, LEITOS.A_GRUPO, OC.CORONAVIRUS, LEITOS.A_NOME, LEITOS.ESTADO, LEITOS.ANDAR, "
                       "OC.CODIGOCPS, CPS1.A_DATAFAT, OC.CODIGOPAC, CPS1.CONVENIO, CONVENIO.A_NOME AS A_NOME1, LEITOS.CONTAR"),
        QStringLiteral("FROM OCUPLEITO2020(:DIA, 'S') OC"),
        QStringLiteral("LEFT JOIN LEITOS ON (LEITOS.LEITO = OC.CODLEITO)"),
        QStringLiteral("INNER JOIN CPS1 ON (CPS1.CODIGOCPS = OC.CODIGOCPS) INNER JOIN CONVENIO ON (CONVENIO.CONVENIO = CPS1.CONVENIO)"),
        QStringLiteral("WHERE LEITOS.A_GRUPO = :A_ALA AND LEITOS.A_ATIVO = 'S'"),
        QStringLiteral("ORDER BY LEITOS.A_NOME"),
    });
    // The SELECT brings no patient or sepsis columns. These calculated fields hold them, and the
    // handler below fills them by name.
    for (const char* n : {"NOMEPAC", "SEXO"})
        Leitos->addField(QString::fromLatin1(n), db::FieldType::String, 60, db::FieldKind::Calculated);
    Leitos->addField(QStringLiteral("NASC"), db::FieldType::DateTime, 0, db::FieldKind::Calculated);
    Leitos->addField(QStringLiteral("IDADE"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
    Leitos->addField(QStringLiteral("SEPSE"), db::FieldType::Integer, 0, db::FieldKind::Calculated);
    Leitos->addField(QStringLiteral("TEMPERATURA"), db::FieldType::Float, 0, db::FieldKind::Calculated);
    // An occupied bed costs a patient query and a sepsis lookup of its own, so the work grows with
    // the number of occupied beds listed.
    Leitos->onCalcFields = [](db::DataSet& d) {
        const db::Field& cps = d.field(QStringLiteral("CODIGOCPS"));
        // A free bed, listed once the box has been unticked, has a null CODIGOCPS. Leaving here
        // skips both lookups and gives it no patient or sepsis values.
        if (cps.isNull())
            return;
        db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
        q.setSql(QStringLiteral("SELECT A_NOME, NASC, SEXO FROM PACIENTE WHERE CODIGOPAC = :C"));
        q.param(QStringLiteral("C")).setValue(d.field(QStringLiteral("CODIGOPAC")).value());
        q.execute();
        if (q.next()) {
            d.field(QStringLiteral("NOMEPAC")).setValue(q.value(0));
            d.field(QStringLiteral("NASC")).setValue(q.value(1));
            d.field(QStringLiteral("SEXO")).setValue(q.value(2));
            // Without a birth date there is no age to work out, so IDADE is not set.
            if (!q.value(1).isNull())
                d.field(QStringLiteral("IDADE")).setValue(IdadeAnos(QDate::currentDate(), q.value(1).toDate()));
            q.close();
        }
        const auto a = UltimaAvaliacaoSepse(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura, cps.asInteger());
        d.field(QStringLiteral("SEPSE")).setValue(NivelSepse(a));
        // A missing evaluation, or one without a temperature, is stored as 0.0, so the painting
        // code gets a number for an occupied bed.
        d.field(QStringLiteral("TEMPERATURA")).setValue(a && a->temperatura ? *a->temperatura : 0.0);
    };
    xLeitos = std::make_unique<db::DataSource>(Leitos.get());

    // A bed counts unless its CONTAR is "N"; a ward without counted beds has no rate.
    TaxaOcupacao = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    // COUNT(DISTINCT) counts an admission once even if it holds two beds, and IS DISTINCT FROM
    // keeps the beds whose CONTAR is null, which a plain <> would drop. Multiplying by 100.00
    // first and dividing by a NUMERIC avoids whole-number division: 45 of 60 gives 75, not 0.
    TaxaOcupacao->sql().setLines({QStringLiteral(
        "SELECT O.LEITOS_OCUPADOS, A.LEITOS_ATIVOS, IIF(A.LEITOS_ATIVOS = 0, NULL, "
        "CAST(100.00 * O.LEITOS_OCUPADOS / CAST(A.LEITOS_ATIVOS AS NUMERIC(18, 2)) AS DOUBLE PRECISION)) AS TAXA_OCUPACAO "
        "FROM (SELECT COUNT(DISTINCT X.CODIGOCPS) AS LEITOS_OCUPADOS FROM OCUPLEITO2020(CURRENT_DATE, 'S') X "
        "JOIN LEITOS L ON (L.LEITO = X.CODLEITO) WHERE L.CONTAR IS DISTINCT FROM 'N') O "
        "CROSS JOIN (SELECT COUNT(*) AS LEITOS_ATIVOS FROM LEITOS WHERE CONTAR IS DISTINCT FROM 'N') A")});
    Tx_Ocupacao_Ala = std::make_unique<db::DataSet>(c.Fatura, c.TransFatura);
    // The same sums for one ward. Occupied beds are picked by X.A_ALA and the ward's beds by
    // A_GRUPO, both against the one :A_ALA parameter.
    Tx_Ocupacao_Ala->sql().setLines({QStringLiteral(
        "SELECT O.LEITOS_OCUPADOS_ALA, A.LEITOS_ATIVOS_ALA, IIF(A.LEITOS_ATIVOS_ALA = 0, NULL, "
        "CAST(100.00 * O.LEITOS_OCUPADOS_ALA / CAST(A.LEITOS_ATIVOS_ALA AS NUMERIC(18, 2)) AS DOUBLE PRECISION)) AS TAXA_OCUPACAO_ALA "
        "FROM (SELECT COUNT(DISTINCT X.CODIGOCPS) AS LEITOS_OCUPADOS_ALA FROM OCUPLEITO2020(CURRENT_DATE, 'S') X "
        "JOIN LEITOS L ON (L.LEITO = X.CODLEITO) WHERE X.A_ALA = :A_ALA AND L.CONTAR IS DISTINCT FROM 'N') O "
        "CROSS JOIN (SELECT COUNT(*) AS LEITOS_ATIVOS_ALA FROM LEITOS WHERE A_GRUPO = :A_ALA AND "
        "CONTAR IS DISTINCT FROM 'N') A")});

    TabUnidades = new QWidget(PageControl1);
    PageControl1->insertTab(1, TabUnidades, QStringLiteral("Busca por Unidades"));
    auto* l = new QHBoxLayout(TabUnidades);
    auto* esquerda = new QVBoxLayout;
    DBGridAlas = new ui::DBGrid(xAlas.get(), TabUnidades);
    DBGridAlas->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Unidades de Internação"), 200);
    DBGridAlas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    esquerda->addWidget(DBGridAlas, 1);
    auto* figuras = new QFormLayout;
    w_TotalLeitos = new QLabel(TabUnidades);
    w_TaxaOcupacao = new QLabel(TabUnidades);
    w_InternadosAla = new QLabel(TabUnidades);
    w_TotalLeitosAla = new QLabel(TabUnidades);
    w_TaxaOcupacaoAla = new QLabel(TabUnidades);
    figuras->addRow(QStringLiteral("Total de Leitos"), w_TotalLeitos);
    figuras->addRow(QStringLiteral("Taxa de Ocupação"), w_TaxaOcupacao);
    figuras->addRow(QStringLiteral("Internados:"), w_InternadosAla);
    figuras->addRow(QStringLiteral("Total de Leitos:"), w_TotalLeitosAla);
    figuras->addRow(QStringLiteral("Taxa de Ocupação da Unidade:"), w_TaxaOcupacaoAla);
    esquerda->addLayout(figuras);
    l->addLayout(esquerda);
    auto* direita = new QVBoxLayout;
    w_SoOcupados = new QCheckBox(QStringLiteral("Só os Ocupados"), TabUnidades);
    direita->addWidget(w_SoOcupados);
    DBGridLeitos = new TGradeLista("DBGridLeitos", TabUnidades);
    DBGridLeitos->setDataSource(xLeitos.get());
    DBGridLeitos->addColumn(QStringLiteral("CORONAVIRUS"), QStringLiteral("*"), 30);
    DBGridLeitos->addColumn(QStringLiteral("A_NOME"), QStringLiteral("Descrição do Leito"), 150);
    DBGridLeitos->addColumn(QStringLiteral("ESTADO"), QStringLiteral("Estado"), 50);
    DBGridLeitos->addColumn(QStringLiteral("NOMEPAC"), QStringLiteral("Paciente"), 250);
    DBGridLeitos->addColumn(QStringLiteral("IDADE"), QStringLiteral("Idade"), 45);
    DBGridLeitos->addColumn(QStringLiteral("NASC"), QStringLiteral("Nasc"), 80);
    DBGridLeitos->addColumn(QStringLiteral("SEXO"), QStringLiteral("Sexo"), 40);
    DBGridLeitos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGridLeitos->desenhaCelula = [this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
        return desenhaLeito(p, o, i);
    };
    direita->addWidget(DBGridLeitos, 1);
    l->addLayout(direita, 1);

    // Connected after the labels and grids exist, because all three handlers can end in
    // AbreOcupacao, which writes to the labels.
    connect(xAlas.get(), &db::DataSource::dataChanged, this, [this] { xAlasDataChange(); });
    // clicked answers to the user and not to setChecked, so code that ticks the box must also call
    // w_SoOcupadosClick to change the query.
    connect(w_SoOcupados, &QCheckBox::clicked, this, [this] { w_SoOcupadosClick(); });
    connect(PageControl1, &QTabWidget::currentChanged, this, [this] {
        if (PageControl1->currentWidget() == TabUnidades)
            EntraUnidades();
    });
}

// Returns true when the cell was painted here and false to leave it to the grid. The sepsis level,
// COVID mark and temperature come from the current record of Leitos, not from the index, so they
// match the row only while the grid has that record current.
bool TOcupLeito::desenhaLeito(QPainter* p, const QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    db::DataSet& d = *Leitos;
    const int registro = indice.row() + 1;
    const int sepse = d.field(QStringLiteral("SEPSE")).asInteger();
    const bool selecionada = opcao.state & QStyle::State_Selected;
    const QColor fundoSelecao = opcao.palette.highlight().color();
    const QColor textoSelecao = opcao.palette.highlightedText().color();
    // Odd rows as the inpatient grid; even rows pink only from a level above 2, else in
    // the grid's own colours.
    std::optional<desenholistas::CoresLinha> cores;
    // Counting starts at 1, so the top row is odd. The second row with level 3 turns pink with
    // black text even when selected; with level 2 it gets no colours here.
    if (registro % 2 == 1)
        cores = desenholistas::CoresInternado(registro, sepse, QColor(0xD8, 0xE6, 0xFA), selecionada, fundoSelecao,
                                              textoSelecao);
    else if (sepse > 2)
        cores = desenholistas::CoresLinha{QColor(0xFF, 0xC1, 0xE0), QColor(Qt::black)};

    const QString coluna = DBGridLeitos->columns()[size_t(indice.column())]->fieldName;
    const QRect celula = opcao.rect;
    if (coluna != QLatin1String("CORONAVIRUS")) {
        if (!cores)
            return false;
        p->save();
        p->fillRect(celula, cores->fundo);
        p->setPen(cores->texto);
        p->drawText(celula.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
                    indice.data(Qt::DisplayRole).toString());
        p->restore();
        return true;
    }
    p->save();
    // The mark column is painted here on every row, since its raw code must not appear as text.
    // With no row colours it has to choose the highlight or the base colour itself.
    p->fillRect(celula, cores ? cores->fundo : (selecionada ? fundoSelecao : opcao.palette.base().color()));
    const int icone = WS_UNIDADE::IconeLeito(d.field(QStringLiteral("CORONAVIRUS")).asString(), sepse,
                                                             d.field(QStringLiteral("TEMPERATURA")).asFloat());
    // Drawing into a rectangle scales the icon to the cell, so the column width and row height set
    // its size.
    if (icone != desenholistas::SemIcone)
        p->drawPixmap(celula, desenholistas::Icone(icone));
    p->restore();
    return true;
}

void TOcupLeito::EntraUnidades()
{
    LeitoPac->close();
    Alas->close();
    // Reopening picks up wards and beds changed since the last visit. The direct call then loads
    // the beds without depending on a signal from the open.
    Alas->open();
    xAlasDataChange();
}

void TOcupLeito::xAlasDataChange()
{
    // Closing first leaves the bed grid empty when there is no ward, where it would otherwise
    // still list the beds of the previous one.
    Leitos->close();
    if (!Alas->active() || Alas->isEmpty())
        return;
    // The date is read at every load, so a reload after midnight asks for the new day.
    Leitos->param(QStringLiteral("DIA")).setValue(QDate::currentDate());
    Leitos->param(QStringLiteral("A_ALA")).setValue(Alas->field(QStringLiteral("A_ALA")).value());
    Leitos->open();
    AbreOcupacao();
}

void TOcupLeito::w_SoOcupadosClick()
{
    using namespace WS_UNIDADE;
    // Ticked: the occupied beds; unticked after a click: every active bed of the ward.
    estadoSoOcupados = w_SoOcupados->isChecked() ? SoOcupados::Marcado : SoOcupados::Desmarcado;
    // The query is closed before its text changes; xAlasDataChange then binds both parameters
    // again and reopens it.
    Leitos->close();
    if (estadoSoOcupados == SoOcupados::Marcado) {
        // Under the ward filter this INNER JOIN gives the same rows as the LEFT JOIN first built,
        // so ticking the box returns to the starting list.
        Leitos->sql().setLine(LinhaJuncaoLeitos, QStringLiteral("INNER JOIN LEITOS ON (LEITOS.LEITO = OC.CODLEITO)"));
        Leitos->sql().setLine(LinhaJuncaoAtendimento,
                              QStringLiteral("INNER JOIN CPS1 ON (CPS1.CODIGOCPS = OC.CODIGOCPS) INNER JOIN CONVENIO ON "
                                             "(CONVENIO.CONVENIO = CPS1.CONVENIO)"));
    } else {
        // The RIGHT JOIN keeps beds that have no row in OC. The joins on the next line must be
        // LEFT as well: an inner join on CPS1 would throw the free beds out again.
        Leitos->sql().setLine(LinhaJuncaoLeitos, QStringLiteral("RIGHT JOIN LEITOS ON (LEITOS.LEITO = OC.CODLEITO)"));
        Leitos->sql().setLine(LinhaJuncaoAtendimento,
                              QStringLiteral("LEFT JOIN CPS1 ON (CPS1.CODIGOCPS = OC.CODIGOCPS) LEFT JOIN CONVENIO ON "
                                             "(CONVENIO.CONVENIO = CPS1.CONVENIO)"));
    }
    xAlasDataChange();
}

void TOcupLeito::AbreOcupacao()
{
    using WS_UNIDADE::porcento;
    TaxaOcupacao->close();
    TaxaOcupacao->open();
    // Both sides of the query are bare counts, so one row comes back even with no beds. Its null
    // rate then blanks the total and the rate together.
    const bool temLeitos = !TaxaOcupacao->field(QStringLiteral("TAXA_OCUPACAO")).isNull();
    w_TotalLeitos->setText(temLeitos ? TaxaOcupacao->field(QStringLiteral("LEITOS_ATIVOS")).asString() : QString());
    w_TaxaOcupacao->setText(porcento(TaxaOcupacao->field(QStringLiteral("TAXA_OCUPACAO")).value()));
    Tx_Ocupacao_Ala->close();
    // With no current ward, -1 stands in as the key so that the parameter still has a value.
    Tx_Ocupacao_Ala->param(QStringLiteral("A_ALA")).setValue(Alas->active() && !Alas->isEmpty()
                                                                 ? Alas->field(QStringLiteral("A_ALA")).value()
                                                                 : QVariant(-1));
    Tx_Ocupacao_Ala->open();
    // A ward whose beds all have CONTAR "N" gets a null rate, which blanks its three labels, the
    // inpatient count included.
    const bool temAla = !Tx_Ocupacao_Ala->field(QStringLiteral("TAXA_OCUPACAO_ALA")).isNull();
    w_InternadosAla->setText(temAla ? Tx_Ocupacao_Ala->field(QStringLiteral("LEITOS_OCUPADOS_ALA")).asString() : QString());
    w_TotalLeitosAla->setText(temAla ? Tx_Ocupacao_Ala->field(QStringLiteral("LEITOS_ATIVOS_ALA")).asString() : QString());
    w_TaxaOcupacaoAla->setText(porcento(Tx_Ocupacao_Ala->field(QStringLiteral("TAXA_OCUPACAO_ALA")).value()));
}

// Returns true only after the new status is posted. The shared CPS1 dataset has already moved to
// codigocps by the time a status is refused or the user declines, so callers can't count on its
// old position.
bool TOcupLeito::Reavaliacao(int codigocps)
{
    if (codigocps <= 0) {
        ui::Dialogs::information(QStringLiteral("Favor selecionar um atendimento"));
        return false;
    }
    db::DataSet& cps = *Dados->CPS1;
    Dados->PosicionaNaChave(cps, codigocps);
    const int estado = cps.field(QStringLiteral("ESTADO")).asInteger();
    // Codes 0, 1, 2 and 4 are turned away as not in progress; any other, such as 3, goes on to the
    // question.
    if (estado == 0 || estado == 1 || estado == 2 || estado == 4) {
        ui::Dialogs::information(QStringLiteral("O atendimento não esta em andamento\rvocê não pode colocar em reavaliação"));
        return false;
    }
    if (!ui::Dialogs::ask(QStringLiteral("Você gostaria realmente de colocar\ro status do atendimento com pronto\rpara "
                                         "reavaliação profissional?"),
                          ui::Confirmation, ui::Button::No))
        return false;
    // The record must be in edit mode before the field is set, and post writes the change. Code 8
    // is the status that puts the attendance up for reevaluation.
    cps.edit();
    cps.field(QStringLiteral("ESTADO")).setValue(8);
    cps.post();
    return true;
}
