/*
 * Lays out and fills the form that is arranged around the indication and the probable infectious
 * diagnosis. The constructor places captions, crosses and blank frames on the band from
 * CriaPaciente and registers the values under names that the base and PreparaLayout write to. The
 * base fills the patient, the drugs, the date and the committee's part; PreparaLayout then adds
 * the crosses. Shared values with no label on this page are dropped by poe, so the base needs no
 * special case for it.
 */
#include "support/ccih/xFicha_CCIH2.h"

#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

// Positions are fixed numbers, as a printed form needs: a block that grows must push down the ones
// after it. The names given to campo have to match those in Prepara and PreparaLayout.
TFicha_CCIH2::TFicha_CCIH2(TDados& dados) : TFichaCCIHBase(dados, QStringLiteral("Ficha_CCIH2"))
{
    using report::px;
    const qreal largura = page.contentWidth();
    const QFont negrito = report::font(QStringLiteral("Arial"), 8, report::Bold);
    report::Band* d = CriaPaciente();
    campo(d, "Sexo:", 0, 32, 40, 60, QStringLiteral("Sexo"));
    campo(d, "Nasc:", 110, 32, 35, 80, QStringLiteral("Nasc"));
    campo(d, "Gestante:", 235, 32, 55, 40, QStringLiteral("Gestante"));
    campo(d, "Peso:", 340, 32, 35, 60, QStringLiteral("Peso"));
    campo(d, "Clereance de Creatina (se houver):", 0, 48, 190, 100, QStringLiteral("Clearance"));

    d->addLabel(QRectF(0, px(66), px(100), px(13)), QStringLiteral("INDICAÇÃO:"))->font = negrito;
    campo(d, "TERAPÊUTICO", 100, 66, 80, 20, QStringLiteral("CruzTerapeutico"));
    campo(d, "PROFILÁTICO", 210, 66, 80, 20, QStringLiteral("CruzProfilatico"));

    d->addLabel(QRectF(0, px(84), px(300), px(13)), QStringLiteral("DIAGNÓSTICO INFECCIOSO PROVÁVEL"))->font = negrito;
    // Caption and label name stand apart here, because these boxes do not map one to one to
    // columns: some depend on a column of their own, others on the site's code.
    const struct {
        const char* texto;
        const char* nome;
    } diagnosticos[] = {{"CORRENTE SANGUÍNEA", "CruzSangue"}, {"ITR", "CruzITR"},
                        {"ITU", "CruzITU"},                   {"INF. SITÍO CIRÚRGICO", "CruzSitio"},
                        {"PELE / TCSC", "CruzPele"},          {"ÓSTEO-ARTICULAR", "CruzOsteo"},
                        {"OUTROS:", "CruzOutros"}};
    int i = 0;
    for (const auto& dg : diagnosticos) {
        // Three to a row, 190 apart, rows 15 apart: the seventh entry (i = 6) lies at 0, 130 and
        // ends at 143, above the next line at 150. A fourth row would overlap that line.
        campo(d, dg.texto, (i % 3) * 190, 100 + (i / 3) * 15, 150, 20, QString::fromLatin1(dg.nome));
        ++i;
    }
    campo(d, "HOSPITALAR", 0, 150, 80, 20, QStringLiteral("CruzHospitalar"));
    d->addLabel(QRectF(px(110), px(150), px(250), px(13)), QStringLiteral("HOSPITALAR DE OUTRA UNIDADE DE SAÚDE"));
    d->addLabel(QRectF(px(370), px(150), px(120), px(13)), QStringLiteral("COMUNITÁRIA"));

    d->addLabel(QRectF(0, px(170), px(300), px(13)), QStringLiteral("ANTIMICROIBANO(S) SOLICITADO(S)"))->font = negrito;
    // Captions at 185 put the rows at 200 to 256, the last ending at 269, before the next heading
    // at 275.
    CriaAntimicrobianos(d, 185);
    d->addLabel(QRectF(0, px(275), px(300), px(13)), QStringLiteral("ANTERIORMENTE SOLICITADO(S)"))->font = negrito;
    // An empty frame without a name or value, left to be filled in by hand.
    d->add<report::Shape>(QRectF(0, px(290), largura, px(40)));

    d->addLabel(QRectF(0, px(340), px(170), px(13)), QStringLiteral("CULTURA(S) REALIZADA(S):"))->font = negrito;
    campo(d, "SIM", 180, 340, 30, 20, QStringLiteral("CruzCulturaSim"));
    campo(d, "NÃO", 240, 340, 30, 20, QStringLiteral("CruzCulturaNao"));
    // Printed as one fixed text; no value is registered, so the answers are marked by hand.
    d->addLabel(QRectF(0, px(358), px(500), px(13)),
                QStringLiteral("MICROORGANISMO(S) ISOLADO(S)?:   SIM   NÃO   AGUARDANDO RESULTADO"));
    d->addLabel(QRectF(0, px(372), px(300), px(13)), QStringLiteral("*se sim, preencher campos abaixo:"));
    d->add<report::Shape>(QRectF(0, px(388), largura, px(40)));

    d->addLabel(QRectF(0, px(438), px(300), px(13)), QStringLiteral("MÉDICO SOLICITANTE (Asssinatura e carimbo):"))->font =
        negrito;
    Assinatura = d->add<report::Picture>(QRectF(0, px(454), px(200), px(50)));
    Assinatura->name = QStringLiteral("Assinatura");
    // Disabled from the start, and PreparaLayout does not fill it: the space stays free for the
    // handwritten signature and stamp the caption asks for.
    Assinatura->enabled = false;
    campo(d, "DATA:", 300, 470, 40, 100, QStringLiteral("Data"));

    d->addLabel(QRectF(0, px(512), px(200), px(13)), QStringLiteral("Validação / Parecer "))->font = negrito;
    Parecer = d->add<report::Memo>(QRectF(0, px(528), largura, px(40)));
    Parecer->name = QStringLiteral("Parecer");
    // At 572 the signature area ends at 622 and the three lines below it at 663, inside the band
    // of 760.
    CriaComissao(d, 0, 572);
    CriaRodape();
}

TFicha_CCIH2::~TFicha_CCIH2() = default;

void TFicha_CCIH2::PreparaLayout(const QVariantMap& ficha, const QVariantMap&)
{
    // s gives trimmed text, empty for a missing column, and marcado compares it with "S"; an
    // absent column therefore counts as unmarked.
    const auto s = [&ficha](const char* coluna) { return ficha.value(QString::fromLatin1(coluna)).toString().trimmed(); };
    const auto marcado = [&s](const char* coluna) { return s(coluna) == QLatin1String("S"); };
    // Anything but "T", an empty value included, counts as prophylactic, so one of the two crosses
    // is marked and never both.
    const bool terapeutico = s("USOTERAPEUTICO") == QLatin1String("T");
    poe("CruzTerapeutico", Cruz(terapeutico));
    poe("CruzProfilatico", Cruz(!terapeutico));
    poe("CruzCulturaSim", Cruz(marcado("NENHUMA")));
    poe("CruzCulturaNao", Cruz(!marcado("NENHUMA")));
    // Holds one code, so at most one of the five site boxes is crossed. Codes 4, 5, 8 and 9, which
    // the other layout prints as text, have no box here and mark none.
    const QString sitio = s("USOPROFILATICO");
    // These two come from columns of their own, so they can be crossed together with a site box.
    poe("CruzSangue", Cruz(marcado("SANGUE")));
    poe("CruzOutros", Cruz(marcado("OUTROS")));
    poe("CruzITR", Cruz(sitio == QLatin1String("1")));
    poe("CruzITU", Cruz(sitio == QLatin1String("2")));
    poe("CruzSitio", Cruz(sitio == QLatin1String("3")));
    poe("CruzPele", Cruz(sitio == QLatin1String("6")));
    poe("CruzOsteo", Cruz(sitio == QLatin1String("7")));
    poe("CruzHospitalar", Cruz(true));
    // Only a stored committee picture replaces the placeholder.
    if (Assinatura2 && Assinatura2->image.isNull())
        Assinatura2->enabled = false;
}
