/*
 * Prints the surgery list grouped by room, one detail band per record with its five procedure
 * rows. DefineCondicao first applies the selection and the caption; beforePrint then reopens the
 * query and restarts the counter, and the detail band advances that counter as it prints. Page
 * setup, query, header and footer come from helpers shared with other surgery lists.
 */
#include "reception/reports/xRelMarcacaoCir3.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/DataText.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "reception/marcacaocirurgica.h"
#include "reception/reports/xCirurgiasSalasComum.h"

namespace {
namespace WS_UNIDADE {

// A4 landscape is 297 mm wide, less 10 mm each side; the last column, Leito, ends exactly here
// (231 + 46).
constexpr qreal kLargura = 277;
}  // namespace WS_UNIDADE
}  // namespace

TRelMarcacaoCir3::TRelMarcacaoCir3()
{
    namespace u = WS_UNIDADE;
    title = QStringLiteral("RelMarcacaoCir3");
    PaginaCirurgias(*this, true);
    Cirurgias.reset(CriaCirurgiasSalas(*Dados, "Cirurgias"));
    setDataSet(Cirurgias.get());
    db::DataSet* c = Cirurgias.get();

    const CabecalhoCirurgias cab =
        CriaCabecalhoCirurgias(*this, u::kLargura, QStringLiteral("Listagem de Cirurgia por Sala"), true);
    w_DataInicial = cab.w_DataInicial;
    w_DataFinal = cab.w_DataFinal;
    W_TIPOS = cab.W_TIPOS;

    // The column titles print once, on the first page.
    Titulos = addBand(report::BandType::Title, 5);
    TitulosCirurgias(*Titulos, {{0, 10, "Ord."},      {10, 12, "Hora"},      {22, 16, "Atend."}, {38, 80, "Paciente"},
                   {118, 18, "Cod. Pac."}, {136, 50, "Convênio"}, {186, 45, "Ala"},   {231, 46, "Leito"}});

    // A new heading starts when SALA differs from the previous record, so the rows must arrive
    // ordered by room or a room would be headed more than once.
    report::GroupBand* sala = addGroup(6, report::fieldValue(c, QStringLiteral("SALA")));
    TituloSala = sala;
    RotuloCirurgias(*sala, 0, 1, 10, "Sala:");
    sala->add<report::DataText>(QRectF(10, 1, 80, 4), c, QStringLiteral("NOMESALA"));
    RotuloCirurgias(*sala, 92, 1, 10, "Data:");
    sala->add<report::DataText>(QRectF(102, 1, 24, 4), c, QStringLiteral("DATA"), QStringLiteral("dd/mm/yyyy"));

    report::Band* d = addBand(report::BandType::Detail, 38);
    const auto dado = [&](qreal x, qreal y, qreal w, const char* campo, const QString& mascara = {}) {
        return d->add<report::DataText>(QRectF(x, y, w, 4), c, QString::fromLatin1(campo), mascara);
    };
    w_Numero = d->addLabel(QRectF(0, 0, 10, 4), QString());
    dado(10, 0, 12, "HORA", QStringLiteral("hh:nn"));
    dado(22, 0, 16, "CODIGOCPS");
    dado(38, 0, 80, "PACIENTE");
    dado(118, 0, 18, "CODIGOPAC");
    dado(136, 0, 50, "NOMECONVENIO");
    dado(186, 0, 45, "NOMEALA");
    dado(231, 0, 46, "NOMELEITO");
    RotuloCirurgias(*d, 10, 5, 22, "Profissional:");
    dado(32, 5, 120, "NOMEMEDICO");
    for (int i = 0; i < 5; ++i) {
        const qreal y = 9 + i * 4;
        // The first code field has no suffix while the names count from 0: i = 1 reads CODIGOAMB1
        // and NOMEPROC1 under the caption "Proced. 2:". The rows run from y = 9 to 25, ending at
        // 29 where the observation begins.
        const QString amb = i == 0 ? QStringLiteral("CODIGOAMB") : QStringLiteral("CODIGOAMB%1").arg(i);
        RotuloCirurgias(*d, 10, y, 18, qPrintable(QStringLiteral("Proced. %1:").arg(i + 1)));
        d->add<report::DataText>(QRectF(28, y, 20, 4), c, amb);
        dado(48, y, 150, qPrintable(QStringLiteral("NOMEPROC%1").arg(i)));
    }
    RotuloCirurgias(*d, 10, 29, 22, "Observação");
    w_Observacao = d->add<report::Memo>(QRectF(32, 29, 245, 8));
    w_Observacao->autoStretch = true;
    // The number is not reset by the room group, so it runs on through the whole list. The memo is
    // reused for each record and must be cleared, or earlier observations would pile up.
    d->beforePrint = [this](report::Band&, bool&) {
        ++numero_;
        w_Numero->caption = QString::number(numero_);
        w_Observacao->lines.clear();
        w_Observacao->lines << Cirurgias->field(QStringLiteral("OBSERVACAO")).asString();
    };

    Rodape = CriaRodapeCirurgias(*this, u::kLargura, QStringLiteral("RelMarcacaoCir3"), false);

    // Without the reset, printing after a preview would continue the numbering from the previous
    // run.
    beforePrint = [this](report::Report&, bool&) {
        numero_ = 0;
        TituloSala->color = Rodape->color = CorListaCirurgias();
        Cirurgias->close();
        Cirurgias->open();
    };
    afterPrint = [this](report::Report&) { Cirurgias->close(); };
}

TRelMarcacaoCir3::~TRelMarcacaoCir3() = default;

// Must be called before printing, since beforePrint opens the query with the condition set here.
void TRelMarcacaoCir3::DefineCondicao(const ImpressaoCirurgias& p)
{
    DefineCondicaoCirurgias(*Cirurgias, p);
    W_TIPOS->caption = p.titulo;
}
