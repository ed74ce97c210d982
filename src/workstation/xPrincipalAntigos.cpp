// "Pacientes Antigos": any registered patient found by name through the window's search
// box, with all of that patient's attendances, so that an old attendance can be made current.
#include <QDate>
#include <QLabel>
#include <QVBoxLayout>

#include "core/xRotinasDatas.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/DataSource.h"
#include "data/xGradeLista.h"
#include "workstation/xPrincipal.h"

namespace {
namespace WS_UNIDADE {

constexpr int LinhaCondicao = 1;

// Without a data module the dataset gets null connection and transaction, so the tab can still be
// built; it has to be there before anything is opened.
db::DataSet* conjuntoAntigos(QObject* dono, const char* nome)
{
    auto* d = new db::DataSet(Dados ? Dados->conexoes().Fatura : nullptr, Dados ? Dados->conexoes().TransFatura : nullptr,
                              dono);
    d->setObjectName(QString::fromLatin1(nome));
    return d;
}

}  // namespace WS_UNIDADE
}  // namespace

// Neither dataset is opened here: PesquisaAntigos opens both, and until then the two grids have no
// rows to show.
void TPrincipal::criaAbaAntigos()
{
    using namespace WS_UNIDADE;
    using db::FieldKind;
    using db::FieldType;
    Query1 = conjuntoAntigos(this, "Query1");
    // The impossible condition only holds the place of the real one. FIRST 50 works after the
    // ORDER BY, so a broad search gives the 50 first names in order.
    Query1->sql().setLines({"SELECT FIRST 50 CODIGOPAC, A_NOME, IDENTIDADE, MATRICULA, NASC, SEXO, MAE FROM PACIENTE",
                            "WHERE 1 = 0", "ORDER BY A_NOME"});
    Query1->addField(QStringLiteral("NASC"), FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yyyy");
    // IDADE is not a column of the SELECT; the handler below works it out from NASC, and a patient
    // without a birth date keeps it unset.
    Query1->addField(QStringLiteral("IDADE"), FieldType::Integer, 0, FieldKind::Calculated);
    Query1->onCalcFields = [](db::DataSet& d) {
        const db::Field& nasc = d.field(QStringLiteral("NASC"));
        if (!nasc.isNull())
            d.field(QStringLiteral("IDADE")).setValue(IdadeAnos(QDate::currentDate(), nasc.asDate()));
    };
    xQuery1 = new db::DataSource(Query1, this);
    xQuery1->setObjectName(QStringLiteral("xQuery1"));

    Consulta = conjuntoAntigos(this, "Consulta");
    // The parameter bears the name of the patient column in Query1, which is its master. The inner
    // joins leave out an attendance whose plan, physician or type has no matching row. A_NOME is
    // the plan's name here, hence the alias for the physician's.
    Consulta->sql().setLines({
        "SELECT C.CODIGOCPS, C.A_DATAFAT, C.A_HORA, C.CODIGOANTIGO, CV.A_NOME, C.A_CID, C.PRINCIPAL, C.DATASAIDA,",
        "T.DESCRICAO, M.A_NOME AS NOMEMEDICO FROM CPS1 C",
        "INNER JOIN CONVENIO CV ON (CV.CONVENIO = C.CONVENIO) INNER JOIN MEDICOS M ON (M.A_MEDICOS = C.MEDRESP)",
        "INNER JOIN TIPO T ON (T.TIPO = C.CODIGOPLA)",
        "WHERE C.CODIGOPAC = :CODIGOPAC",
        "ORDER BY C.A_DATAFAT DESC",
    });
    Consulta->addField(QStringLiteral("A_DATAFAT"), FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yy");
    Consulta->addField(QStringLiteral("A_HORA"), FieldType::DateTime).displayFormat = QStringLiteral("hh:nn");
    Consulta->addField(QStringLiteral("DATASAIDA"), FieldType::DateTime).displayFormat = QStringLiteral("dd/mm/yy");
    // The attendances follow the patient under the cursor.
    Consulta->setMasterSource(xQuery1);
    xConsulta = new db::DataSource(Consulta, this);
    xConsulta->setObjectName(QStringLiteral("xConsulta"));

    DBGrid1 = new TGradeLista("DBGrid1", TabAntigos);
    DBGrid1->setDataSource(xQuery1);
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } pacientes[] = {
        {"A_NOME", "Nome", 260},          {"CODIGOPAC", "Código", 60}, {"IDENTIDADE", "Identidade", 90},
        {"MATRICULA", "Matrícula", 110}, {"NASC", "Nascimento", 80}, {"IDADE", "Idade", 45},
        {"SEXO", "Sexo", 40},            {"MAE", "Mãe", 220},
    };
    // The titles have accents and are read as UTF-8; read as Latin-1, "Código" would come out
    // garbled.
    for (const auto& c : pacientes)
        DBGrid1->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    DBGrid3 = new TGradeLista("DBGrid3", TabAntigos);
    DBGrid3->setDataSource(xConsulta);
    const struct {
        const char* campo;
        const char* titulo;
        int largura;
    } atendimentos[] = {
        {"CODIGOCPS", "C.P.S.", 70},   {"A_DATAFAT", "Data", 70},      {"A_HORA", "Hora", 45},
        {"CODIGOANTIGO", "CPS Antigo", 70}, {"A_NOME", "Convênio", 150}, {"A_CID", "C.I.D.", 50},
        {"PRINCIPAL", "Principal", 80}, {"DATASAIDA", "Saida", 70},    {"DESCRICAO", "Tipo", 110},
        {"NOMEMEDICO", "Profissional", 200},
    };
    for (const auto& c : atendimentos)
        DBGrid3->addColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo), c.largura);
    for (TGradeLista* g : {DBGrid1, DBGrid3})
        g->desenhaCelula = [this](QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) {
            return desenhaLinhaListrada(p, o, i);
        };
    DBGrid3->onDblClick = [this](ui::DBGrid&) { DBGrid3DblClick(); };

    auto* layout = new QVBoxLayout(TabAntigos);
    layout->setContentsMargins(0, 0, 0, 0);
    // The panel goes in hidden and takes no height until it is shown; the grids share the free
    // height equally.
    layout->addWidget(Panel15);
    Panel15->hide();
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Lista de Atendimentos"), TabAntigos));
    layout->addWidget(DBGrid3, 1);
}

void TPrincipal::PesquisaAntigos(const QString& texto)
{
    // "%" first: the names from the text on (in practice the first ones by name); any
    // other text: the names that contain it.
    const bool aPartir = texto.trimmed().startsWith(QLatin1Char('%'));
    // The text is bound whole, with its "%". Typing "silva" finds "MARIA SILVA", as CONTAINING
    // ignores case; "%" compares as a plain character that sorts before the letters.
    const QString condicao = aPartir ? QStringLiteral("WHERE A_NOME >= :NOME") : QStringLiteral("WHERE A_NOME CONTAINING :NOME");
    // The query is closed before its text changes. A second search of the same kind finds the
    // condition in place and changes just the parameter.
    Query1->close();
    if (Query1->sql().line(WS_UNIDADE::LinhaCondicao) != condicao)
        Query1->sql().setLine(WS_UNIDADE::LinhaCondicao, condicao);
    Query1->param(QStringLiteral("NOME")).setValue(texto);
    Query1->open();
    // Opened by the first search; from then on the master link keeps it on the patient under the
    // cursor.
    if (!Consulta->active())
        Consulta->open();
}

void TPrincipal::DBGrid3DblClick()
{
    // Both lists need a current row: a patient without attendances has nothing to choose.
    if (!Query1->active() || Query1->isEmpty() || !Consulta->active() || Consulta->isEmpty())
        return;
    EscolhaAtendimento e;
    e.lista = ListaAtendimento::Antigos;
    // The name must come from Query1, since A_NOME in Consulta is the health plan. The attendance
    // key comes from the lower grid, whose rows belong to this same patient.
    e.nome = Query1->field(QStringLiteral("A_NOME")).asString();
    e.codigopac = Query1->field(QStringLiteral("CODIGOPAC")).asLargeInt();
    e.codigocps = Consulta->field(QStringLiteral("CODIGOCPS")).asLargeInt();
    e.dica = QStringLiteral("Nasc:");
    EscolheAtendimento(e);
}
