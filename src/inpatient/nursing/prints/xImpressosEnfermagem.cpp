/*
 * Keeps the chart's print forms alive between prints and assigns the two hooks through which the
 * chart prints its assessment and its nursing diagnosis. The holder hangs off the chart as a named
 * child object, so a later print of the same chart finds the forms of the earlier one and must
 * overwrite what that print left in them. LigaImpressosEnfermagem has to run before the chart
 * calls either hook. The assessment goes out as two pages in one composite report, while the
 * diagnosis first resolves its groups in the database and then previews.
 */
#include "inpatient/nursing/prints/xImpressosEnfermagem.h"

#include "consultation/questionnaires/xFichaDiagnostico.h"
#include "data/xDados.h"
#include "inpatient/nursing/prints/xFicha_AvaliacaoEnf.h"
#include "inpatient/nursing/prints/xFicha_AvaliacaoEnf1.h"
#include "inpatient/nursing/chart/xCadEnfermagem.h"
#include "platform/db/Statement.h"

ImpressosEnfermagem::ImpressosEnfermagem(QObject* parent) : QObject(parent)
{
    // Da() searches by this name; without it every call would miss the holder and make another.
    setObjectName(QStringLiteral("ImpressosEnfermagem"));
}

// Defined here, where the three form types are complete, because unique_ptr needs that to delete
// them.
ImpressosEnfermagem::~ImpressosEnfermagem() = default;

ImpressosEnfermagem& ImpressosEnfermagem::Da(TCad_Enfermagem& carta)
{
    if (auto* i = carta.findChild<ImpressosEnfermagem*>(QStringLiteral("ImpressosEnfermagem"), Qt::FindDirectChildrenOnly))
        return *i;
    // The chart becomes the QObject parent and deletes the holder with itself, so callers must not
    // delete it.
    return *new ImpressosEnfermagem(&carta);
}

TFicha_AvaliacaoEnf& ImpressosEnfermagem::Frente()
{
    if (!frente_)
        frente_ = std::make_unique<TFicha_AvaliacaoEnf>();
    return *frente_;
}

TFicha_AvaliacaoEnf1& ImpressosEnfermagem::Verso()
{
    if (!verso_)
        verso_ = std::make_unique<TFicha_AvaliacaoEnf1>();
    return *verso_;
}

TFichaDiagnostico& ImpressosEnfermagem::Diagnostico()
{
    if (!diagnostico_)
        diagnostico_ = std::make_unique<TFichaDiagnostico>();
    return *diagnostico_;
}

namespace {
namespace WS_UNIDADE {

// The groups whose questions print: the chosen diagnoses' groups and their child groups.
QList<int> GruposDoDiagnostico(const CondicoesDiagnostico& c)
{
    QList<int> grupos;
    db::Statement q(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    // `c.grupos` is spliced in as SQL right after the table name, so it has to bring its own
    // WHERE, with its values bound from `parametrosGrupos`.
    q.setSql(QStringLiteral("SELECT ID_PRONT_GRUPO FROM PRONTUARIO_GRUPO ") + c.grupos +
             QStringLiteral(" ORDER BY GRUPO_ORDEM, ID_PRONT_GRUPO"));
    for (auto it = c.parametrosGrupos.cbegin(); it != c.parametrosGrupos.cend(); ++it)
        q.param(it.key()).setValue(it.value());
    q.execute();
    while (q.next())
        grupos << q.value(0).toInt();
    return grupos;
}

}  // namespace WS_UNIDADE
}  // namespace

void LigaImpressosEnfermagem()
{
    ImpressaoAvaliacaoEnf() = [](TCad_Enfermagem& carta, int indice, const QString& titulo, bool direto) {
        ImpressosEnfermagem& i = ImpressosEnfermagem::Da(carta);
        TFicha_AvaliacaoEnf& frente = i.Frente();
        TFicha_AvaliacaoEnf1& verso = i.Verso();
        frente.Titulo = verso.Titulo = titulo;
        frente.DefineAvaliacao(indice);
        verso.DefineAvaliacao(indice);
        i.QRCompositeReport1.title = titulo;
        // The lambda keeps references beyond this call; they stay valid because the holder owns
        // both pages and never replaces them.
        i.QRCompositeReport1.onAddReports = [&frente, &verso](report::CompositeReport& c) {
            c.add(frente);
            c.add(verso);
        };
        if (direto)
            i.QRCompositeReport1.print();
        else
            i.QRCompositeReport1.preview();
    };
    ImpressaoDiagnosticoEnf() = [](TCad_Enfermagem& carta, const CondicoesDiagnostico& condicoes, int,
                                   const QDateTime& momento) {
        using namespace WS_UNIDADE;
        TFichaDiagnostico& f = ImpressosEnfermagem::Da(carta).Diagnostico();
        f.Titulo = QStringLiteral("Diagnóstico de Enfermagem");
        f.wData = momento.toString(QStringLiteral("dd/MM/yyyy"));
        f.wHora = momento.toString(QStringLiteral("hh:mm"));
        f.CodigoCPS = carta.CodigoCPS();
        f.Grupos = GruposDoDiagnostico(condicoes);
        // The form is reused, so the previous print's diagnoses have to go before these are
        // appended.
        f.Diagnosticos.clear();
        for (const QVariant& v : condicoes.parametrosRespostas)
            f.Diagnosticos << v.toInt();
        f.preview();
    };
}
