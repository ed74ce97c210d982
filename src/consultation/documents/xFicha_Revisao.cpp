/*
 * Lays out and fills the sheet handed out for a revisit consultation. The constructor draws the
 * boxes and registers the value labels by name in Valores; Prepara empties them, copies the values
 * from the shared patient, attendance and plan datasets, and renders. Those datasets are read at
 * their current row, so the caller must have them open and positioned first. Only the company
 * heading and the attendant's name are fetched separately.
 */
#include "consultation/documents/xFicha_Revisao.h"

#include <QDateTime>

#include "printing/prescriptions/xDadosReceita.h"
#include "printing/documents/xLinhasImpresso.h"
#include "core/globalpac.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// Reads a column as printable text. A null, closed or empty dataset, an unknown column and a null
// value all give an empty string, so Prepara can fill the sheet without testing each source.
// findField is used so that an unknown column can be tested for.
QString textoRevisao(db::DataSet* ds, const char* coluna)
{
    if (!ds || !ds->active() || ds->isEmpty())
        return {};
    const db::Field* f = ds->findField(QString::fromLatin1(coluna));
    if (!f || f->isNull())
        return {};
    const QVariant v = f->value();
    // Date and date-time values lose their time and print as day/month/year; other types go
    // through asString and are trimmed.
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return f->asString().trimmed();
}

}  // namespace WS_UNIDADE
}  // namespace

// The comparison is by character code and strict: "ACME" is longer than "A" and prints, while "A"
// alone, "123" and an empty text do not. Lower-case and accented initials sort after "A" and print
// too.
QString TrabalhoRevisao(const QString& trabalho)
{
    return trabalho > QLatin1String("A") ? trabalho : QString();
}

TFicha_Revisao::TFicha_Revisao(TDados& dados) : dados_(dados)
{
    using report::px;
    title = QStringLiteral("Ficha de Revisão de Consulta");
    page.setPaper(report::Paper::A4);
    const qreal w = page.contentWidth() / px(1);
    report::Band* cab = addBand(report::BandType::PageHeader, px(140));
    Logo = cab->add<report::Picture>(QRectF(0, 0, px(100), px(100)));
    Logo->stretch = Logo->keepRatio = true;
    empresa = impresso::criaRotulosEmpresa(*cab, QRectF(px(110), 0, px(w - 260), px(100)), 12);
    report::Label* titulo = cab->addLabel(QRectF(0, px(108), px(w), px(24)), title);
    titulo->font = report::font(QStringLiteral("Arial"), 13, report::Bold);
    titulo->alignment = Qt::AlignHCenter;
    cab->addLabel(QRectF(px(w - 140), px(10), px(40), px(14)), QStringLiteral("Data:"));
    Data = cab->addLabel(QRectF(px(w - 100), px(10), px(100), px(14)), QString());
    cab->addLabel(QRectF(px(w - 140), px(26), px(40), px(14)), QStringLiteral("Hora:"));
    Hora = cab->addLabel(QRectF(px(w - 100), px(26), px(100), px(14)), QString());

    report::Band* corpo = addBand(report::BandType::Detail, px(760));
    corpo->name = QStringLiteral("Corpo");
    // Draws a framed box with its caption straddling the top border: the label is 14 high and
    // starts 7 above the edge. Its white background hides the piece of border behind the text, so
    // the frame has to be added before the label.
    const auto caixa = [&](qreal y, qreal h, const QString& legenda) {
        corpo->add<report::Shape>(QRectF(0, px(y), px(w), px(h)), report::ShapeType::RoundedRectangle);
        report::Label* l = corpo->addLabel(QRectF(px(10), px(y - 7), px(90), px(14)), legenda);
        l->background = Qt::white;
        l->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
    };
    // Adds a caption with its value right after it and registers the value in Valores under its
    // name. At x 8 with a caption width of 40, the value starts at 48. Prepara looks labels up by
    // these same names, so a name has to match in both places.
    const auto campo = [&](qreal x, qreal y, qreal wl, qreal wv, const char* legenda, const char* nome) {
        corpo->addLabel(QRectF(px(x), px(y), px(wl), px(14)), QString::fromUtf8(legenda));
        report::Label* v = corpo->addLabel(QRectF(px(x + wl), px(y), px(wv), px(14)), QString());
        v->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
        v->name = QString::fromLatin1(nome);
        Valores.insert(v->name, v);
    };
    caixa(10, 100, QStringLiteral(" Paciente "));
    campo(8, 18, 40, 380, "Nome:", "A_NOME");
    // The patient's code has no caption: with a caption width of 0 the value starts at x itself.
    campo(w - 120, 18, 0, 110, "", "CODIGOPAC");
    campo(8, 34, 40, 60, "Idade:", "IDADE");
    campo(140, 34, 35, 90, "Nasc:", "NASC");
    campo(300, 34, 45, 200, "Natural:", "NATURALIDADE");
    campo(8, 50, 55, w - 70, "Endereço:", "ENDERECO");
    campo(8, 66, 55, 200, "Telefone:", "TELEFONE");
    campo(8, 82, 55, 300, "Trabalho:", "TRABALHO");
    caixa(124, 36, QStringLiteral(" Documento "));
    campo(8, 134, 95, 200, "Doc. Identidade:", "IDENTIDADE");
    campo(320, 134, 60, 250, "Segurado:", "SEGURADO");
    caixa(174, 84, QStringLiteral(" Convênio "));
    campo(8, 184, 60, 250, "Convênio:", "CONVENIO");
    campo(330, 184, 140, 150, "Cod. de Credenciamento:", "CODCRED");
    campo(8, 200, 60, 200, "Matricula:", "MATRICULA");
    campo(330, 200, 40, 150, "Guia:", "A_GUIA");
    campo(8, 216, 120, 100, "Validade da Carteira:", "A_VALIDADE");
    campo(330, 216, 80, 100, "Ultimo Pagto:", "A_ULTPAGTO");
    campo(8, 232, 120, 100, "Tipo de Atendimento:", "CODIGOPLA");
    campo(330, 232, 70, 150, "Autorização:", "AUTORIZA");
    // The two handwriting areas are 160 high, from 270 to 430 and from 450 to 610, which ends just
    // above Linha1 at 620. Changing a height means moving what follows.
    for (const auto& [y, legenda] : {std::pair{270.0, "Evolução"}, std::pair{450.0, "Solicitação de Procedimentos"}}) {
        corpo->add<report::Shape>(QRectF(0, px(y), px(w), px(160)));
        corpo->addLabel(QRectF(px(4), px(y + 2), px(300), px(14)), QString::fromUtf8(legenda))->font =
            report::font(QStringLiteral("Arial"), 8, report::Bold);
    }
    Linha1 = corpo->addLabel(QRectF(0, px(620), px(w), px(14)), QString());
    Linha1->name = QStringLiteral("Linha1");
    Linha2 = corpo->addLabel(QRectF(0, px(636), px(w), px(14)), QString());
    Linha2->name = QStringLiteral("Linha2");
    const char* const assinaturas[] = {"Assinatura do Paciente/Responsável", "Diretor Médico", "Nome do Redoda"};
    // The page is split into thirds, each with a rule inset by 10 on both sides and its caption
    // centred below. With w at 750 the columns start at 0, 250 and 500, and each rule is 230 wide.
    for (int i = 0; i < 3; ++i) {
        const qreal x = i * (w / 3);
        corpo->add<report::Shape>(QRectF(px(x + 10), px(700), px(w / 3 - 20), px(4)), report::ShapeType::HorizontalLine);
        corpo->addLabel(QRectF(px(x), px(706), px(w / 3), px(14)), QString::fromUtf8(assinaturas[i]))->alignment =
            Qt::AlignHCenter;
    }
    report::Band* rodape = addBand(report::BandType::PageFooter, px(20));
    report::Label* hora = rodape->addLabel(QRectF(0, px(2), px(120), px(14)), QString());
    rodape->addLabel(QRectF(px(270), px(2), px(60), px(14)), QStringLiteral("Atendente:"));
    Atendente = rodape->addLabel(QRectF(px(330), px(2), px(220), px(14)), QString());
    Pagina = rodape->addLabel(QRectF(px(140), px(2), px(120), px(14)), QString());
    impresso::numeraPaginas(*rodape, Pagina);
    rodape->addLabel(QRectF(px(w - 120), px(2), px(120), px(14)), QStringLiteral("Ficha_Revisao"))->alignment = Qt::AlignRight;
    // The footer clock is not created through campo, so it is registered by hand; that lets
    // Prepara clear and fill it like the other values.
    Valores.insert(QStringLiteral("RODAPEHORA"), hora);
}

void TFicha_Revisao::Prepara(const QString& linha1, const QString& linha2)
{
    namespace x = WS_UNIDADE;
    // The sheet object is reused between prints. The age and the attendant are written only under
    // a condition, so without this clearing they could still show the previous patient's data.
    for (report::Label* l : std::as_const(Valores))
        l->caption.clear();
    Atendente->caption.clear();
    impresso::carregaLogoEmpresa(dados_, Logo);
    impresso::preencheRotulosEmpresa(empresa, impresso::linhasEmpresa(dados_));
    const QDateTime agora = QDateTime::currentDateTime();
    Data->caption = agora.date().toString(QStringLiteral("dd/MM/yyyy"));
    Hora->caption = agora.time().toString(QStringLiteral("hh:mm"));
    Valores[QStringLiteral("RODAPEHORA")]->caption = agora.toString(QStringLiteral("hh:mm:ss dd/MM/yyyy"));
    db::DataSet* pac = dados_.Paciente;
    db::DataSet* cps1 = dados_.CPS1;
    db::DataSet* conv = dados_.Convenio;
    // Each name is both the dataset column and the key in Valores, so a field added here needs a
    // campo with the same name in the constructor.
    for (const char* c : {"A_NOME", "CODIGOPAC", "NASC", "NATURALIDADE", "TELEFONE", "IDENTIDADE", "SEGURADO"})
        Valores[QString::fromLatin1(c)]->caption = x::textoRevisao(pac, c);
    // The age is computed from the date itself, not from the printed text, so the dataset is
    // tested again here. It is the age today, the day the sheet is printed.
    if (pac && pac->active() && !pac->isEmpty() && !pac->field(QStringLiteral("NASC")).isNull())
        Valores[QStringLiteral("IDADE")]->caption =
            QString::number(globalpac::IdadeAnos(QDate::currentDate(), pac->field(QStringLiteral("NASC")).asDate()));
    // The separators are fixed text between the four parts: "Rua das Flores 10", "Centro",
    // "Recife" and "PE" give "Rua das Flores 10, Centro - Recife/PE".
    Valores[QStringLiteral("ENDERECO")]->caption = x::textoRevisao(pac, "ENDERECO") + QStringLiteral(", ") +
                                                    x::textoRevisao(pac, "BAIRRO") + QStringLiteral(" - ") +
                                                    x::textoRevisao(pac, "CIDADE") + QStringLiteral("/") + x::textoRevisao(pac, "UF");
    Valores[QStringLiteral("TRABALHO")]->caption = TrabalhoRevisao(x::textoRevisao(pac, "TRABALHO"));
    // These belong to the attendance, not to the patient; the plan's name and accreditation code
    // below come from the plan's own dataset.
    for (const char* c : {"MATRICULA", "A_GUIA", "A_VALIDADE", "A_ULTPAGTO", "CODIGOPLA", "AUTORIZA"})
        Valores[QString::fromLatin1(c)]->caption = x::textoRevisao(cps1, c);
    Valores[QStringLiteral("CONVENIO")]->caption = x::textoRevisao(conv, "A_NOME");
    Valores[QStringLiteral("CODCRED")]->caption = x::textoRevisao(conv, "CODCRED");
    Linha1->caption = linha1;
    Linha2->caption = linha2;
    // The user who registered the attendance, active or not.
    const QString usuario = x::textoRevisao(cps1, "CODIGO");
    // With no user code on the attendance the query is skipped and the name stays blank from the
    // clearing above. The lookup runs on the Fatura connection within its own transaction object.
    if (!usuario.isEmpty())
        Atendente->caption = db::scalar(*dados_.conexoes().Fatura, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :C"),
                                        {{QStringLiteral("C"), usuario.toInt()}}, dados_.conexoes().TransFatura)
                                 .toString();
    // Rendering comes last, because captions changed afterwards would not be part of what was just
    // rendered.
    render();
}
