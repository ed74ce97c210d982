/*
 * Builds and fills the parts that both printed layouts of the request share. A derived constructor
 * places labels through campo and valor, which register them by name in Valores; poe later finds
 * them by that name, so a label and its data meet in that string. The caller sets INDICE and
 * varcps, then Mostra runs Prepara, which reads the request, follows its prescription to the
 * attendance and patient, writes the shared values and last hands both rows to PreparaLayout. That
 * method is pure virtual, so Prepara needs a fully constructed derived object.
 */
#include "support/ccih/xFichaCCIHBase.h"

#include <QImage>

#include "printing/xCabecalhoInstituicao.h"
#include "core/xParametros.h"
#include "core/xSGBD.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "data/xLeitoNoMomento.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "platform/util/Currency.h"
#include "support/ccih/xClearanceCCIH.h"
#include "support/ccih/xColunasAntimicrobiano.h"
#include "support/ccih/xRodapeCCIH.h"

namespace {
namespace WS_UNIDADE {

// Used twice: as the heading the page is built with, and in Prepara when the installation has no
// title of its own. It holds accents, so it must be read with fromUtf8.
const char* const TituloPadrao = "COMISSÃO DE FARMÁCIA E TERAPÊUTICA - CCIH";

QString data(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
}

// Numbers as stored: NUMERIC columns arrive as money values.
double numero(const QVariant& v)
{
    if (v.canConvert<util::Currency>() && v.metaType() == QMetaType::fromType<util::Currency>())
        return v.value<util::Currency>().toDouble();
    // Null, or text that is not a number, becomes 0 here, which the clearance treats as a missing
    // value.
    return v.toDouble();
}

}  // namespace WS_UNIDADE
}  // namespace

QString TFichaCCIHBase::Cruz(bool marcada)
{
    return marcada ? QStringLiteral("X") : QString();
}

TFichaCCIHBase::TFichaCCIHBase(TDados& dados, const QString& identificacao)
    : dados_(dados), identificacao_(identificacao)
{
    using report::px;
    title = QStringLiteral("FICHA DE SOLICITAÇÃO DE ANTIBIÓTICO DE USO RESERVADO");
    page.setPaper(report::Paper::A4);
    const qreal largura = page.contentWidth();
    report::Band* topo = CabecalhoEscalas(*this, QString::fromUtf8(WS_UNIDADE::TituloPadrao));
    // The header band grows by 20 for the second title line, placed at 100.
    topo->height += px(20);
    // Prepara rewrites the caption, alignment and position through this pointer without testing
    // it, so CabecalhoEscalas must supply a Label under exactly this name.
    Titulo = static_cast<report::Label*>(topo->control(QStringLiteral("Titulo")));
    auto* subtitulo = topo->addLabel(QRectF(0, px(100), largura, px(16)), title);
    subtitulo->name = QStringLiteral("Subtitulo");
    subtitulo->font = report::font(QStringLiteral("Arial"), 10, report::Bold);
    subtitulo->alignment = Qt::AlignHCenter;
    // Starts 90 before the right edge and is 90 wide, so it ends flush with the content width.
    LogoConvenio = topo->add<report::Picture>(QRectF(largura - px(90), 0, px(90), px(60)));
    LogoConvenio->name = QStringLiteral("LogoConvenio");
    LogoConvenio->stretch = true;
    LogoConvenio->keepRatio = true;
}

TFichaCCIHBase::~TFichaCCIHBase() = default;

// The label starts blank and is found again only through its name. Names must be unique within a
// page: a second label with the same name replaces the first in Valores, and the first would then
// stay blank.
report::Label* TFichaCCIHBase::valor(report::Band* banda, const QRectF& r, const QString& nome)
{
    report::Label* v = banda->addLabel(r, QString());
    v->name = nome;
    Valores.insert(nome, v);
    return v;
}

// Takes plain numbers and converts them with px itself, while valor expects a finished rectangle.
// The value begins where the caption ends: "Admissão:" at 380 with a caption width of 60 puts its
// value at 440.
report::Label* TFichaCCIHBase::campo(report::Band* banda, const char* rotulo, qreal x, qreal y, qreal wRotulo,
                                     qreal wValor, const QString& nome)
{
    using report::px;
    banda->addLabel(QRectF(px(x), px(y), px(wRotulo), px(13)), QString::fromUtf8(rotulo))->font =
        report::font(QStringLiteral("Arial"), 8, report::Bold);
    return valor(banda, QRectF(px(x + wRotulo), px(y), px(wValor), px(13)), nome);
}

// Creates the detail band and returns it, so that the layout adds the rest of its page to the same
// band. The two lines here take 0 and 16; the layouts go on from 32.
report::Band* TFichaCCIHBase::CriaPaciente()
{
    using report::px;
    report::Band* d = addBand(report::BandType::Detail, px(760));
    campo(d, "NOME:", 0, 0, 40, 330, QStringLiteral("Nome"));
    campo(d, "Admissão:", 380, 0, 60, 90, QStringLiteral("Admissao"));
    campo(d, "Leito:", 0, 16, 40, 330, QStringLiteral("Leito"));
    campo(d, "REGISTRO:", 380, 16, 60, 90, QStringLiteral("Registro"));
    return d;
}

void TFichaCCIHBase::CriaAntimicrobianos(report::Band* banda, qreal y)
{
    using report::px;
    const QFont negrito = report::font(QStringLiteral("Arial"), 8, report::Bold);
    const struct {
        const char* titulo;
        const char* nome;
        qreal x, w;
    } colunas[] = {{"ANTIMICROBIANO", "ANTIMICROBIANO", 0, 280},
                   {"DOSE DIÁRIA", "DOSEDIARIA", 285, 90},
                   {"VIA", "VIA", 380, 120},
                   {"TEMPO", "TEMPO", 505, 60}};
    for (const auto& c : colunas)
        banda->addLabel(QRectF(px(c.x), px(y), px(c.w), px(13)), QString::fromUtf8(c.titulo))->font = negrito;
    // Rows start 15 below the captions and are 14 apart: with y = 100 they lie at 115, 129, 143,
    // 157 and 171, the last ending at 184. The names carry the column suffix (VIA, VIA1 ... VIA4),
    // which Prepara builds the same way to fill them.
    for (int slot = 0; slot < 5; ++slot)
        for (const auto& c : colunas)
            valor(banda, QRectF(px(c.x), px(y + 15 + 14 * slot), px(c.w), px(13)),
                  QString::fromLatin1(c.nome) + SufixoAntimicrobiano(slot));
}

// Frame and picture share one rectangle, and only one of them is meant to be enabled at a time.
// The three lines below are named "Comissao" plus Nome, Registro and Conselho, the prefix Prepara
// passes to PreencheProfissional; renaming one side alone leaves the lines blank.
void TFichaCCIHBase::CriaComissao(report::Band* banda, qreal x, qreal y)
{
    using report::px;
    QuadroAssinatura2 = banda->add<report::Shape>(QRectF(px(x), px(y), px(200), px(50)));
    QuadroAssinatura2->name = QStringLiteral("QuadroAssinatura2");
    Assinatura2 = banda->add<report::Picture>(QRectF(px(x), px(y), px(200), px(50)));
    Assinatura2->name = QStringLiteral("Assinatura2");
    Assinatura2->stretch = true;
    Assinatura2->keepRatio = true;
    valor(banda, QRectF(px(x), px(y + 52), px(250), px(13)), QStringLiteral("ComissaoNome"));
    valor(banda, QRectF(px(x), px(y + 65), px(250), px(13)), QStringLiteral("ComissaoRegistro"));
    valor(banda, QRectF(px(x), px(y + 78), px(250), px(13)), QStringLiteral("ComissaoConselho"));
}

void TFichaCCIHBase::CriaRodape()
{
    // The footer band comes from RodapeCCIH; its user label is kept here because Prepara fills it
    // directly and not through Valores.
    Usuario = static_cast<report::Label*>(RodapeCCIH(*this, identificacao_)->control(QStringLiteral("Usuario")));
}

void TFichaCCIHBase::poe(const char* nome, const QString& texto)
{
    // A name the page does not have is skipped silently. This lets Prepara write one common set of
    // values although the layouts differ: Ficha_CCIH2, for one, has no Guia, Inicio or Medico.
    if (report::Label* l = Valores.value(QString::fromLatin1(nome)))
        l->caption = texto;
}

bool TFichaCCIHBase::PreencheProfissional(int medico, const QString& prefixo, report::Picture* assinatura,
                                          report::Shape* quadro)
{
    // A code of 0 or less skips the query and leaves the row empty, so calling with 0 is the way
    // to blank the three lines. The inner join also gives no row for a professional whose
    // TIPOCONSELHO is not in TISS12.
    const QVariantMap prof =
        medico > 0 ? agenda::Linha(dados_,
                                   QStringLiteral("SELECT M.A_NOME, M.A_CREMEB, M.TIPOCONSELHO, T.DESCRICAO FROM MEDICOS M "
                                                  "INNER JOIN TISS12 T ON (T.CODIGO=M.TIPOCONSELHO) "
                                                  "WHERE M.A_MEDICOS = :M"),
                                   {{QStringLiteral("M"), medico}})
                   : QVariantMap();
    // Joins prefix and name, so "Comissao" and "Nome" reach the label "ComissaoNome"; a page
    // without that label is left as it is.
    const auto linha = [this, &prefixo](const char* nome, const QString& texto) {
        if (report::Label* l = Valores.value(prefixo + QString::fromLatin1(nome)))
            l->caption = texto;
    };
    linha("Nome", prof.value(QStringLiteral("A_NOME")).toString());
    // The "nº " is added only for a professional who was found, so that an empty line does not
    // show it alone.
    linha("Registro", prof.isEmpty() ? QString() : QStringLiteral("nº ") + prof.value(QStringLiteral("A_CREMEB")).toString().trimmed());
    linha("Conselho", prof.value(QStringLiteral("TIPOCONSELHO")).toString().trimmed());
    // The picture is looked up by the code and not by the row above, so it may be shown even when
    // the three lines are blank. Without a code or without SGBD the image stays null.
    const QImage imagem = medico > 0 && SGBD ? ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens, medico,
                                                                            kAssinaturaDigitalizada)
                                             : QImage();
    // Picture and frame are tested separately, so a caller may pass either one or neither. A null
    // image hides the picture and enables the frame, which also undoes what an earlier preparation
    // left.
    if (assinatura) {
        assinatura->image = imagem;
        assinatura->enabled = !imagem.isNull();
    }
    if (quadro)
        quadro->enabled = imagem.isNull();
    return !prof.isEmpty();
}

bool TFichaCCIHBase::Prepara()
{
    namespace f = WS_UNIDADE;
    // The left joins keep the request when a diagnosis code is blank or unknown; an inner join
    // would lose the whole request for one missing CID.
    ficha_ = agenda::Linha(dados_,
                           QStringLiteral("SELECT C.*, C1.DESCR AS DESCCID1, C2.DESCR AS DESCCID2, C3.DESCR AS DESCCID3 "
                                          "FROM CCIH C LEFT JOIN CID C1 ON (C1.CID10 = C.CID1) "
                                          "LEFT JOIN CID C2 ON (C2.CID10 = C.CID2) LEFT JOIN CID C3 ON (C3.CID10 = C.CID3) "
                                          "WHERE C.INDICE = :INDICE"),
                           {{QStringLiteral("INDICE"), INDICE}});
    // The request knows only its prescription: PRESCRICAO leads to NOTAMED, that to the attendance
    // in CPS1, and that to the patient. PACIENTE is a left join, so admission, plan and the rest
    // survive a missing patient row.
    const QVariantMap pac = agenda::Linha(
        dados_,
        QStringLiteral("SELECT P.A_NOME, P.SEXO, P.NASC, C.A_DATA, C.TIPOINTERNAOBSTR, C.PESO, C.CODIGOCPS, C.CONVENIO "
                       "FROM NOTAMED N INNER JOIN CPS1 C ON (C.CODIGOCPS = N.CODIGOCPS) "
                       "LEFT JOIN PACIENTE P ON (P.CODIGOPAC = C.CODIGOPAC) WHERE N.A_NOTAMED = :A_NOTAMED"),
        {{QStringLiteral("A_NOTAMED"), ficha_.value(QStringLiteral("PRESCRICAO"), 0)}});
    // v gives the raw value, for null tests and dates; s gives trimmed text, for codes and short
    // fields. Both read ficha_, so it must be loaded before they are used.
    const auto v = [this](const char* coluna) { return ficha_.value(QString::fromLatin1(coluna)); };
    const auto s = [this](const char* coluna) { return ficha_.value(QString::fromLatin1(coluna)).toString().trimmed(); };

    QString tituloCCIH;
    BuscaParametro(QStringLiteral("TituloCCIH"), tituloCCIH);
    tituloCCIH = tituloCCIH.trimmed();
    // A blank parameter restores the default title, centred from the left edge; an installation's
    // own title is left-aligned and starts at 40. The three properties are set in both cases, so
    // preparing again leaves nothing from the previous title.
    Titulo->caption = tituloCCIH.isEmpty() ? QString::fromUtf8(f::TituloPadrao) : tituloCCIH;
    Titulo->alignment = tituloCCIH.isEmpty() ? Qt::AlignHCenter : Qt::AlignLeft;
    Titulo->geometry.moveLeft(tituloCCIH.isEmpty() ? 0 : report::px(40));

    // Comes from the caller, not from the rows read above, so it must be set before Prepara.
    poe("Registro", varcps);
    poe("Nome", pac.value(QStringLiteral("A_NOME")).toString());
    poe("Admissao", f::data(pac.value(QStringLiteral("A_DATA"))));
    poe("Sexo", pac.value(QStringLiteral("SEXO")).toString());
    poe("Nasc", f::data(pac.value(QStringLiteral("NASC"))));
    poe("Gestante", pac.value(QStringLiteral("TIPOINTERNAOBSTR")).toString().trimmed() == QLatin1String("1")
                        ? QStringLiteral("Sim")
                        : QStringLiteral("Não"));
    // The bed the stay occupied when the request was written.
    const int internacao = pac.value(QStringLiteral("CODIGOCPS")).toInt();
    // A request without a date takes the current moment. The same value serves the bed and the age
    // in the clearance, so the two refer to one point in time.
    const QDateTime momento = v("DATA").isNull() ? QDateTime::currentDateTime() : v("DATA").toDateTime();
    const LeitoMomento leito = internacao > 0 ? LeitoNoMomento(*dados_.conexoes().Fatura, dados_.conexoes().TransFatura,
                                                               internacao, momento)
                                              : LeitoMomento{};
    poe("Leito", leito.encontrado ? leito.nomeAla + QStringLiteral(",") + leito.nomeLeito : QString());

    // The plan's logo of the request's attendance.
    const QVariantMap plano = agenda::Linha(dados_, QStringLiteral("SELECT LOGOMARCA FROM CONVENIO WHERE CONVENIO = :C"),
                                            {{QStringLiteral("C"), pac.value(QStringLiteral("CONVENIO"), 0)}});
    // A plan without a logo, or no plan at all, gives empty bytes and so a null image, which also
    // replaces the logo of an earlier preparation.
    LogoConvenio->image = QImage::fromData(plano.value(QStringLiteral("LOGOMARCA")).toByteArray());

    // The antimicrobials: rows 2 to 5 show the duration only when they name a drug.
    for (int slot = 0; slot < 5; ++slot) {
        const QString n = SufixoAntimicrobiano(slot);
        const QString nome = ficha_.value(QStringLiteral("ANTIMICROBIANO") + n).toString();
        // The temporary byte array lives until the call ends, so the pointer is valid inside poe;
        // it must not be kept longer.
        poe(("ANTIMICROBIANO" + n).toLatin1().constData(), nome);
        poe(("DOSEDIARIA" + n).toLatin1().constData(), ficha_.value(QStringLiteral("DOSEDIARIA") + n).toString());
        poe(("VIA" + n).toLatin1().constData(), ficha_.value(QStringLiteral("VIA") + n).toString());
        // TEMPO is read without a suffix: the request has one duration, repeated beside the drugs.
        // With TEMPO 7 and drugs in slots 0 and 2, the first and third rows show 7 and the others
        // stay blank.
        poe(("TEMPO" + n).toLatin1().constData(),
            slot == 0 || !nome.trimmed().isEmpty() ? s("TEMPO") : QString());
    }
    poe("Guia", ficha_.isEmpty() ? QString() : s("INDICE"));
    poe("Data", f::data(v("DATA")));
    poe("Inicio", f::data(v("DATAINICIO")));
    poe("Final", f::data(v("DATAFINAL")));
    poe("Peso", s("PESO"));
    poe("Medico", s("MEDICOCCIH"));
    poe("CRM", s("CRMCCIH"));
    poe("Cultura", s("PATOGENO1"));
    poe("Diagnostico", v("DIAGNOSTICO").toString());
    // Age counts at the request's moment, not at printing, so a later reprint of a dated request
    // gives the same figure. For a man of 40 with weight 70 and creatinine 1.0: 100 x 70 / 72,
    // shown as "97,2".
    poe("Clearance", v("CREATININA1").isNull() || v("PESO").isNull()
                         ? QString()
                         : TextoClearance(pac.value(QStringLiteral("NASC")).toDate(), momento.date(),
                                          f::numero(v("PESO")), f::numero(v("CREATININA1")),
                                          pac.value(QStringLiteral("SEXO")).toString()));
    if (Parecer)
        Parecer->lines = QStringList{v("PARECER2").toString()};

    // The committee physician who signs the opinion.
    QString comissao;
    // The parameter holds a code of MEDICOS, since it goes to PreencheProfissional as the
    // professional.
    BuscaParametro(QStringLiteral("CCIH_Codigo"), comissao);
    comissao = comissao.trimmed();
    // The signature needs both a written opinion and a configured physician, so a request still
    // without an opinion never carries the committee's signature.
    if (!s("PARECER2").isEmpty() && !comissao.isEmpty()) {
        PreencheProfissional(comissao.toInt(), QStringLiteral("Comissao"), Assinatura2, QuadroAssinatura2);
    } else {
        // Blanks the three lines only; picture and frame are then reset directly, which leaves the
        // empty frame to sign in.
        PreencheProfissional(0, QStringLiteral("Comissao"), nullptr, nullptr);
        if (Assinatura2) {
            Assinatura2->clear();
            Assinatura2->enabled = false;
        }
        if (QuadroAssinatura2)
            QuadroAssinatura2->enabled = true;
    }

    if (Usuario)
        Usuario->caption = UsuarioCCIH(dados_);
    // Runs last, so the layout may change what was set above, the committee's picture included.
    PreparaLayout(ficha_, pac);
    return !ficha_.isEmpty();
}

// Each call reads the request again. The result of Prepara is not looked at, so a page comes out
// even when the request does not exist.
void TFichaCCIHBase::Mostra(bool diretoImpressora)
{
    Prepara();
    if (diretoImpressora)
        print();
    else
        preview();
}
