/*
 * Builds two medical record sheets that share the patient, document and health-plan boxes. The
 * constructors lay out the bands, and each Preenche fills the header and the shared fields, then
 * reads what is its own: the patient's photo from the images database, or the anamnesis and
 * evolution of one CPSAMEV note. That note is chosen by numeroNota, which has to be set before
 * printing.
 */
#include "consultation/fichas/xFicha_CPSMed3.h"

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Memo.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// The patient, document and health-plan boxes of the history sheets.
void caixasProntuario(CamposFicha& campos, report::Band* b, qreal w)
{
    // The lower boxes start at 62 and end at 108, inside the band of 112 that both constructors
    // create. They leave 4 between them: for w = 700 the first ends at 348 and the second starts
    // at 352.
    CaixaFicha(b, 0, 0, w, 60, QStringLiteral(" Paciente "));
    CaixaFicha(b, 0, 62, w * 0.5 - 2, 46, QStringLiteral(" Documento "));
    CaixaFicha(b, w * 0.5 + 2, 62, w * 0.5 - 2, 46, QStringLiteral(" Convênio "));
    const qreal m = w / 2 + 10;
    // Fields of the right-hand column start here, inside the health-plan box; the upper box uses
    // the same edge so both rows of boxes line up.
    const struct {
        qreal x, y, wl, wv;
        const char* legenda;
        const char* nome;
    } linhas[] = {
        {6, 14, 35, 50, "Nome:", "CODIGOPAC"},     {92, 14, 0, 260, "", "NOME"},
        {m, 14, 30, 70, "Nasc:", "NASC"},          {m + 100, 14, 35, 40, "Idade:", "IDADE"},
        {6, 28, 50, 250, "Segurado:", "SEGURADO"}, {m, 28, 30, 200, "Mãe:", "MAE"},
        {6, 42, 52, 300, "Endereço:", "ENDERECO"}, {m, 42, 50, 100, "Telefone:", "TELEFONE"},
        {6, 76, 55, 150, "Matricula:", "MATRICULA"}, {6, 90, 85, 140, "Doc. Identidade:", "IDENTIDADE"},
        {m, 76, 55, 200, "Convênio:", "CONVENIO"}, {m, 90, 110, 60, "Tipo de Atendimento:", "TIPOATEND"},
    };
    for (const auto& l : linhas)
        campos.campo(b, l.x, l.y, l.wl, l.wv, QString::fromUtf8(l.legenda), QString::fromLatin1(l.nome),
                     QLatin1String(l.nome) == QLatin1String("NOME"));
}

void preencheProntuario(CamposFicha& campos, const DadosFicha& d)
{
    campos.preenchePaciente(d);
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_CPSMed3::TFicha_CPSMed3()
{
    using report::px;
    title = QStringLiteral("Prontuário Médico");
    page.setPaper(report::Paper::Letter);
    const qreal w = page.contentWidth() / px(1);
    cabecalho = CriaCabecalhoFicha(*this, QStringLiteral("Prontuário Médico"), true);
    // The circle goes off and the number moves left to free the corner for the photo: for w = 700
    // the number takes 500 to 590 and the photo 615 to 700.
    cabecalho.circulo->enabled = false;
    cabecalho.numero->geometry = QRectF(px(w - 200), 0, px(90), px(14));
    foto = cabecalho.banda->add<report::Picture>(QRectF(px(w - 85), 0, px(85), px(98)));
    foto->name = QStringLiteral("Foto");
    foto->stretch = true;
    // Together with stretch, fits the photo into 85 by 98 without distorting it.
    foto->keepRatio = true;
    report::Band* corpo = addBand(report::BandType::Title, px(112));
    corpo->name = QStringLiteral("Corpo");
    WS_UNIDADE::caixasProntuario(campos, corpo, w);
    SecaoFicha s = CriaSecaoFicha(corpo, QStringLiteral("Prontuário Redoda"), w, false);
    // Preenche does not write this memo, so the lines it is given before printing are the ones
    // that print.
    qrmExCompl = s.banda->add<report::Memo>(QRectF(0, px(18), px(w), px(14)));
    qrmExCompl->name = QStringLiteral("qrmExCompl");
    qrmExCompl->autoStretch = true;
    qrmExCompl->font = report::font(QStringLiteral("Courier New"), 8);
    addBand(report::BandType::Detail, px(2));
    rodape = CriaRodapeFicha(*this, QStringLiteral("Mod. Prontuário"), false);
}

void TFicha_CPSMed3::Preenche(const DadosFicha& d)
{
    PreencheCabecalhoFicha(cabecalho, d);
    WS_UNIDADE::preencheProntuario(campos, d);
    // Emptied first, or a patient without a photo would print with the one of the patient before.
    foto->clear();
    foto->enabled = false;
    // The images database is optional: without it the sheet prints with no photo.
    if (SGBD && SGBD->Imagens) {
        db::Statement s(*SGBD->Imagens, SGBD->TransImagens);
        s.setSql(QStringLiteral("SELECT FIRST 1 IMAGEM FROM IMAGENS WHERE TIPO = :TIPO AND NOME = 'FOTO' ORDER BY CODIGO, NUMERO"));
        // The key joins the word and the patient's code, so code 123 looks for "paciente123". Of
        // several photos, the one with the lowest CODIGO, then NUMERO, is taken.
        s.param(QStringLiteral("TIPO")).setValue(QStringLiteral("paciente") + d.cps("CODIGOPAC"));
        s.execute();
        // The picture shows only if the bytes load as an image; no row, or bytes that do not load,
        // leave it hidden.
        if (s.next())
            foto->enabled = foto->loadFromData(s.value(0).toByteArray());
        s.close();
    }
    rodape.atendente->caption = UsuarioFicha(d.atendimento.value(QStringLiteral("CODIGO")));
}

TFicha_CPSMed4::TFicha_CPSMed4()
{
    using report::px;
    title = QStringLiteral("Prontuário Médico");
    page.setPaper(report::Paper::A4);
    const qreal w = page.contentWidth() / px(1);
    cabecalho = CriaCabecalhoFicha(*this, QStringLiteral("Prontuário Médico"), false);
    cabecalho.titulo->font = report::font(QStringLiteral("Arial"), 16, report::Bold | report::Italic);
    report::Band* corpo = addBand(report::BandType::Title, px(112));
    WS_UNIDADE::caixasProntuario(campos, corpo, w);
    SecaoFicha s = CriaSecaoFicha(corpo, QStringLiteral("Anamnese"), w, false);
    s.banda->addLabel(QRectF(px(w - 200), 0, px(85), px(14)), QStringLiteral("Inicio da Ficha:"));
    inicio = s.banda->addLabel(QRectF(px(w - 110), 0, px(110), px(14)), QString());
    inicio->name = QStringLiteral("DATAUSER1");
    report::Band* det = addBand(report::BandType::Detail, px(20));
    anamnese = det->add<report::RichText>(QRectF(0, 0, px(w), px(18)));
    anamnese->autoStretch = true;
    // Hung from the detail band rather than from corpo, so that the evolution belongs with the
    // anamnesis and not with the patient's boxes.
    SecaoFicha e = CriaSecaoFicha(det, QStringLiteral("Evolução"), w);
    evolucao = e.texto;
    rodape = CriaRodapeFicha(*this, QStringLiteral("Mod. Anamnese e Evolução"));
}

void TFicha_CPSMed4::Preenche(const DadosFicha& d)
{
    PreencheCabecalhoFicha(cabecalho, d);
    WS_UNIDADE::preencheProntuario(campos, d);
    // When the note is not found the values below come out null, and the sheet prints with both
    // texts and the start time blank.
    const QVariantMap nota = LinhaFicha(QStringLiteral("SELECT ANAMENESE, EVOLUCAO, DATAUSER1 FROM CPSAMEV WHERE NUMERO = :NUMERO"),
                                        {{QStringLiteral("NUMERO"), numeroNota}});
    // A column may arrive as bytes, passed on unchanged, or as a string, turned into UTF-8 bytes
    // first. Null empties the control, so that the text of an earlier note does not stay on the
    // sheet.
    const auto poe = [](report::RichText* t, const QVariant& v) {
        if (v.isNull())
            t->setPlainText(QString());
        else
            t->setContent(v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8());
    };
    poe(anamnese, nota.value(QStringLiteral("ANAMENESE")));
    poe(evolucao, nota.value(QStringLiteral("EVOLUCAO")));
    const QVariant quando = nota.value(QStringLiteral("DATAUSER1"));
    // A null start gives an empty caption. With no AM/PM mark in the format, hh counts 24 hours.
    inicio->caption = quando.isNull() ? QString() : quando.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"));
    rodape.atendente->caption = AtendenteDoAtendimentoFicha(d);
}
