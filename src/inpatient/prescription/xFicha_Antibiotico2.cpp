/*
 * Lays out and fills a one-page request form for restricted antibiotics. The constructor draws the
 * fixed captions and creates empty value boxes, registering them by name in Valores; Prepara later
 * runs the queries and writes the results into those boxes. The names are the link between the
 * two, and for the antimicrobial grid they are also the column names of the report's row. The
 * caller sets Relatorio and varcps, calls Prepara, and outputs the sheet only if it returns true.
 */
#include "inpatient/prescription/xFicha_Antibiotico2.h"

#include <QVariantMap>

#include "core/xParametros.h"
#include "core/xSGBD.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "data/xRubricaProfissional.h"
#include "printing/xCabecalhoInstituicao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/SystemData.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// Serves both as the heading the band is built with and as the fallback when no title is
// configured. It holds UTF-8 bytes, so it has to go through fromUtf8.
const char* const TituloPadrao = "COMISSÃO DE FARMÁCIA E TERAPÊUTICA - CCIH";

// Prepara takes an empty map as "no such row", and reading a missing key from it gives a null
// QVariant, which prints as blank.
QVariantMap linhaFicha(TDados& dados, const QString& sql, const QVariantMap& valores)
{
    return agenda::Linha(dados, sql, valores);
}

// Null gives an empty text, so a missing date leaves its box blank; 5 March 2024 gives
// "05/03/2024".
QString dataFicha(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_Antibiotico2::TFicha_Antibiotico2(TDados& dados) : dados_(dados)
{
    using report::px;
    title = QStringLiteral("SOLICITAÇÃO DE ANTIBIÓTICO DE USO RESTRITO");
    page.setPaper(report::Paper::A4);
    const qreal largura = page.contentWidth();

    report::Band* topo = CabecalhoEscalas(*this, QString::fromUtf8(WS_UNIDADE::TituloPadrao));
    // The shared heading band is made taller to hold the subtitle, which is placed at 100 and is
    // 16 high.
    topo->height += px(20);
    // The cast is unchecked: the heading band must hold a control named "Titulo" that is a Label,
    // because Prepara writes its caption and alignment through this pointer.
    Titulo = static_cast<report::Label*>(topo->control(QStringLiteral("Titulo")));
    Subtitulo = topo->addLabel(QRectF(0, px(100), largura, px(16)), title);
    Subtitulo->name = QStringLiteral("Subtitulo");
    Subtitulo->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
    Subtitulo->alignment = Qt::AlignHCenter;

    report::Band* d = addBand(report::BandType::Detail, px(330));
    const QFont negrito = report::font(QStringLiteral("Arial"), 8, report::Bold);
    // The caption at (x, y) and its value box beside it.
    const auto campo = [&](const char* rotulo, qreal x, qreal y, qreal wRotulo, qreal wValor, const char* nome) {
        d->addLabel(QRectF(px(x), px(y), px(wRotulo), px(13)), QString::fromUtf8(rotulo))->font = negrito;
        report::Label* v = d->addLabel(QRectF(px(x + wRotulo), px(y), px(wValor), px(13)), QString());
        v->name = QString::fromLatin1(nome);
        // Registers the box under its name, which must be unique: a second insert with the same
        // name would replace the first, and Prepara could no longer reach it.
        Valores.insert(v->name, v);
    };
    // With a caption 40 wide and a value 330 wide, the name's box runs from 40 to 370 and ends
    // just before "Admissão:" at 380.
    campo("Nome:", 0, 0, 40, 330, "Nome");
    campo("Admissão:", 380, 0, 60, 90, "Admissao");
    campo("Leito:", 0, 16, 40, 330, "Leito");
    campo("REGISTRO:", 380, 16, 60, 90, "Registro");
    campo("DATA:", 0, 32, 40, 100, "Data");
    campo("nº da Guia de Solicitação:", 150, 32, 140, 80, "Guia");
    campo("Sexo:", 0, 48, 40, 60, "Sexo");
    campo("Nasc:", 110, 48, 35, 80, "Nasc");
    campo("Gestante:", 235, 48, 55, 40, "Gestante");
    campo("Peso:", 340, 48, 35, 60, "Peso");
    d->addLabel(QRectF(0, px(64), px(300), px(13)), QStringLiteral("Clereance de Creatina (se houver):"))->font = negrito;
    d->addLabel(QRectF(0, px(82), px(200), px(13)), QStringLiteral("DIAGNÓSTICO DE BASE:"))->font = negrito;
    Diagnostico = d->add<report::Memo>(QRectF(0, px(96), largura, px(30)));
    Diagnostico->name = QStringLiteral("Diagnostico");
    Diagnostico->autoStretch = true;

    // One entry per grid column: the printed heading, the prefix of the field name, the left edge
    // and the width. A new column needs its prefix added to the loops in Prepara as well, or its
    // boxes stay empty.
    const struct {
        const char* titulo;
        const char* nome;
        qreal x, w;
    } colunas[] = {{"Antimicrobiana", "ANTIMICROBIANO", 0, 230}, {"Dose Diária", "DOSEDIARIA", 235, 70},
                   {"VIA", "VIA", 310, 90},        {"Tempo", "TEMPO", 405, 40},
                   {"Inicio", "INICIO", 450, 60},  {"Final", "FINAL", 515, 60}};
    for (const auto& c : colunas)
        d->addLabel(QRectF(px(c.x), px(132), px(c.w), px(13)), QString::fromUtf8(c.titulo))->font = negrito;
    // Five rows, the same count Prepara fills. Row n sits at 132 + 15n, so they start at 147 and
    // the last, at 207, ends at 220, above the "JUSTIFICATIVA" caption at 230.
    for (int n = 1; n <= 5; ++n)
        for (const auto& c : colunas) {
            report::Label* v = d->addLabel(QRectF(px(c.x), px(132 + 15 * n), px(c.w), px(13)), QString());
            // Prefix and row number make the box name, so the third route is "VIA3", exactly the
            // field Prepara reads for it.
            v->name = QString::fromLatin1(c.nome) + QString::number(n);
            Valores.insert(v->name, v);
        }
    d->addLabel(QRectF(0, px(230), px(200), px(13)), QStringLiteral("JUSTIFICATIVA"))->font = negrito;
    Justificativa = d->add<report::Memo>(QRectF(0, px(244), largura, px(30)));
    Justificativa->name = QStringLiteral("Justificativa");
    Justificativa->autoStretch = true;
    d->addLabel(QRectF(0, px(280), px(200), px(13)), QStringLiteral("PLANO TERAPÊUTICO"))->font = negrito;
    Plano = d->add<report::Memo>(QRectF(0, px(294), largura, px(30)));
    Plano->name = QStringLiteral("Plano");
    Plano->autoStretch = true;

    report::Band* assinatura = addBand(report::BandType::Summary, px(100));
    Assinatura = assinatura->add<report::Picture>(QRectF(px(180), px(4), px(200), px(60)));
    Assinatura->name = QStringLiteral("Assinatura");
    // Stretching with the ratio kept fits a scanned signature of any size into the 200 by 60 box
    // without distorting it.
    Assinatura->stretch = true;
    Assinatura->keepRatio = true;
    Profissional = assinatura->addLabel(QRectF(0, px(66), largura, px(14)), QString());
    Profissional->name = QStringLiteral("Profissional");
    Profissional->alignment = Qt::AlignHCenter;
    Conselho = assinatura->addLabel(QRectF(0, px(80), largura, px(14)), QString());
    Conselho->name = QStringLiteral("Conselho");
    Conselho->alignment = Qt::AlignHCenter;

    // Footer: the date and time of printing, the page, the user and the form's name.
    report::Band* rodape = addBand(report::BandType::PageFooter, px(18));
    qreal x = 0;
    const struct {
        const char* rotulo;
        report::SystemKind tipo;
    } sistema[] = {{"Data: ", report::SystemKind::Date},
                   {"Horário: ", report::SystemKind::Time},
                   {"Página:", report::SystemKind::PageNumber}};
    for (const auto& s : sistema) {
        rodape->addLabel(QRectF(px(x), px(2), px(42), px(13)), QString::fromUtf8(s.rotulo));
        rodape->add<report::SystemData>(QRectF(px(x + 42), px(2), px(58), px(13)), s.tipo);
        // Each pair takes 42 for the caption and 58 for the value, plus a gap of 5. After the
        // three pairs x is 315, where the user's name begins.
        x += 105;
    }
    Usuario = rodape->addLabel(QRectF(px(x), px(2), px(170), px(13)), QString());
    Usuario->name = QStringLiteral("Usuario");
    rodape->addLabel(QRectF(largura - px(95), px(2), px(95), px(13)), QStringLiteral("Ficha_Antibiotico2"))->alignment =
        Qt::AlignRight;
}

TFicha_Antibiotico2::~TFicha_Antibiotico2() = default;

// Loads the report row first, then the patient, the bed and the professional, each lookup keyed by
// a value from an earlier one. Only a missing report stops it; other missing rows just leave their
// boxes blank or at a default.
bool TFicha_Antibiotico2::Prepara()
{
    namespace f = WS_UNIDADE;
    const QVariantMap rel = f::linhaFicha(dados_, QStringLiteral("SELECT * FROM REL_USO_ANTIBIOTICO WHERE INDICE = :I"),
                                          {{QStringLiteral("I"), Relatorio}});
    // Returns before any box is touched, so the sheet keeps whatever it held.
    if (rel.isEmpty())
        return false;

    QString tituloCCIH;
    BuscaParametro(QStringLiteral("TituloCCIH"), tituloCCIH);
    tituloCCIH = tituloCCIH.trimmed();
    Titulo->caption = tituloCCIH.isEmpty() ? QString::fromUtf8(f::TituloPadrao) : tituloCCIH;
    // The default title is centred, a configured one is set to the left.
    Titulo->alignment = tituloCCIH.isEmpty() ? Qt::AlignHCenter : Qt::AlignLeft;

    // The patient as the report's prescription names it.
    const QVariantMap pac = f::linhaFicha(
        dados_,
        QStringLiteral("SELECT P.A_NOME, P.SEXO, P.NASC, C.A_DATA, C.TIPOINTERNAOBSTR, C.PESO, C.CODIGOCPS "
                       "FROM NOTAMED N INNER JOIN CPS1 C ON (C.CODIGOCPS = N.CODIGOCPS) "
                       "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) WHERE N.A_NOTAMED = :N"),
        {{QStringLiteral("N"), rel.value(QStringLiteral("PRESCRICAO"))}});
    // The name must be one registered by the constructor: for an unknown key the map returns a
    // null pointer, which is dereferenced here.
    const auto poe = [this](const char* nome, const QString& texto) { Valores.value(QString::fromLatin1(nome))->caption = texto; };
    poe("Nome", pac.value(QStringLiteral("A_NOME")).toString());
    poe("Admissao", f::dataFicha(pac.value(QStringLiteral("A_DATA"))));
    const int internacao = pac.value(QStringLiteral("CODIGOCPS")).toInt();
    // The bed is the one occupied at the moment of printing, not on the report's date. Without an
    // attendance number the lookup is skipped and the box stays blank.
    const LeitoMomento leito = internacao > 0 ? LeitoNoMomento(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura,
                                                               internacao, QDateTime::currentDateTime())
                                              : LeitoMomento{};
    poe("Leito", leito.encontrado ? leito.nomeAla + QStringLiteral(", ") + leito.nomeLeito : QString());
    // Printed as the caller gave it, not taken from the attendance found by the query.
    poe("Registro", varcps);
    poe("Data", f::dataFicha(rel.value(QStringLiteral("DATA"))));
    poe("Guia", rel.value(QStringLiteral("INDICE")).toString());
    poe("Sexo", pac.value(QStringLiteral("SEXO")).toString());
    poe("Nasc", f::dataFicha(pac.value(QStringLiteral("NASC"))));
    // Only the code "1" prints "Sim"; any other value, null included, prints "Não".
    poe("Gestante", pac.value(QStringLiteral("TIPOINTERNAOBSTR")).toString().trimmed() == QLatin1String("1")
                        ? QStringLiteral("Sim")
                        : QStringLiteral("Não"));
    const QVariant peso = pac.value(QStringLiteral("PESO"));
    poe("Peso", peso.isNull() ? QString() : peso.toString());
    for (int n = 1; n <= 5; ++n) {
        const QString s = QString::number(n);
        // These fields are copied as text, while the start and end below go through the date
        // format; both loops together must cover every column prefix of the grid.
        for (const char* c : {"ANTIMICROBIANO", "DOSEDIARIA", "VIA", "TEMPO"})
            Valores.value(QString::fromLatin1(c) + s)->caption = rel.value(QString::fromLatin1(c) + s).toString();
        for (const char* c : {"INICIO", "FINAL"})
            Valores.value(QString::fromLatin1(c) + s)->caption = f::dataFicha(rel.value(QString::fromLatin1(c) + s));
    }
    // The whole list is replaced by one element, so preparing the sheet again does not append to
    // the earlier text.
    Diagnostico->lines = {rel.value(QStringLiteral("DIAGNOSTICO")).toString()};
    Justificativa->lines = {rel.value(QStringLiteral("JUSTIFICATIVA")).toString()};
    Plano->lines = {rel.value(QStringLiteral("PLANOTERAPEUTICO")).toString()};

    // The professional who wrote the report; the logged user's own for a report without one.
    int medico = rel.value(QStringLiteral("USER1")).toInt();
    // A null or zero USER1 reads as 0 and falls back to the logged user's MEDICO, provided that
    // data set is open and has a row.
    if (medico < 1 && dados_.Vendedor && dados_.Vendedor->active() && !dados_.Vendedor->isEmpty())
        medico = dados_.Vendedor->field(QStringLiteral("MEDICO")).asInteger();
    const QVariantMap prof =
        f::linhaFicha(dados_, QStringLiteral("SELECT A_NOME, TIPOCONSELHO, A_CREMEB, UFCREMEB FROM MEDICOS WHERE A_MEDICOS = :M"),
                      {{QStringLiteral("M"), medico}});
    Profissional->caption = prof.value(QStringLiteral("A_NOME")).toString();
    // Type, number and state are joined as in "CRM:1234 / BA". The empty check keeps the bare ":"
    // and "/" from being printed when no professional was found.
    Conselho->caption = prof.isEmpty() ? QString()
                                       : prof.value(QStringLiteral("TIPOCONSELHO")).toString().trimmed() +
                                             QStringLiteral(":") + prof.value(QStringLiteral("A_CREMEB")).toString().trimmed() +
                                             QStringLiteral(" / ") + prof.value(QStringLiteral("UFCREMEB")).toString().trimmed();
    Assinatura->image = medico > 0 && SGBD ? ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico,
                                                                          kAssinaturaDigitalizada)
                                           : QImage();
    // The picture is switched off when there is no scanned signature, leaving only the name and
    // council lines.
    Assinatura->enabled = !Assinatura->image.isNull();

    QString usuario;
    if (dados_.Vendedor && dados_.Vendedor->active() && !dados_.Vendedor->isEmpty())
        usuario = dados_.Vendedor->field(QStringLiteral("A_NOME")).asString();
    Usuario->caption = usuario;
    return true;
}
