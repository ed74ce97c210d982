/*
 * Lays out an A4 authorization guide once and refills it for each attendance printed. The
 * constructor creates the header boxes, two free-text sections, the procedure lines, the signature
 * area and the footer, and registers each box under a name. Preenche then writes values to those
 * same names and loads the CPS6 list, which the needData callback walks while the detail band
 * prints. The object outlives a print, so whatever Preenche sets only under a condition must first
 * be cleared.
 */
#include "inpatient/prescription/xGuiaAutoriza4.h"

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "data/xRubricaProfissional.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Picture.h"
#include "platform/report/RichText.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

report::Label* textoGuia(report::Band* b, qreal x, qreal y, qreal w, const QString& texto, qreal pontos = 8,
                         int estilo = report::Regular)
{
    report::Label* l = b->addLabel(QRectF(report::px(x), report::px(y), report::px(w), report::px(pontos * 1.7)), texto);
    l->font = report::font(QStringLiteral("Arial"), pontos, estilo);
    return l;
}

}  // namespace WS_UNIDADE
}  // namespace

// Callers share this one object: the next Preenche replaces the list, captions and signature seen
// through a reference obtained earlier.
TGuiaAutoriza4& GuiaAutoriza4()
{
    static TGuiaAutoriza4 guia;
    return guia;
}

TGuiaAutoriza4::TGuiaAutoriza4()
{
    namespace x = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("GUIA DE AUTORIZAÇÃO PARA EXAMES/TERAPIA");
    page.setPaper(report::Paper::A4);
    // The printable width in layout units, read after the paper is set because it depends on it.
    // The boxes are sized from it so that each row adds up to w, for example (w - 260) + 160 + 100
    // in the insured's row.
    const qreal w = page.contentWidth() / px(1);

    cabecalho = CriaCabecalhoFicha(*this, title, false);
    // The header goes on with the insured, the requester and the diagnosis.
    report::Band* topo = cabecalho.banda;
    // Makes room for the four rows of boxes below, which start at 122 and step by 36: 122, 158,
    // 194 and 230. Another row needs more height here too.
    topo->height += px(150);
    const qreal y0 = 122;
    // The last argument is the key that Preenche passes to campos.poe. Renaming a box means
    // changing both places.
    campos.caixa(topo, 0, y0, w - 160, QStringLiteral("Convênio"), QStringLiteral("CONVENIO"));
    campos.caixa(topo, w - 160, y0, 160, QStringLiteral("Atendimento"), QStringLiteral("CODIGOCPS"));
    campos.caixa(topo, 0, y0 + 36, w - 260, QStringLiteral("Nome do Segurado"), QStringLiteral("A_NOME"));
    campos.caixa(topo, w - 260, y0 + 36, 160, QStringLiteral("Código de Identificação do Segurado"),
                 QStringLiteral("MATRICULA"));
    campos.caixa(topo, w - 100, y0 + 36, 100, QStringLiteral("Data Nascimento"), QStringLiteral("NASC"));
    campos.caixa(topo, 0, y0 + 72, w - 320, QStringLiteral("Redoda Responsável"), QStringLiteral("SOLICITANTE"));
    campos.caixa(topo, w - 320, y0 + 72, 120, QStringLiteral("CRM do Médico Solic. e/ou CNPJ"), QStringLiteral("CREMEB"));
    campos.caixa(topo, w - 200, y0 + 72, 100, QStringLiteral("Nº Fax para Retorno"), QStringLiteral("FAX"));
    campos.caixa(topo, w - 100, y0 + 72, 100, QStringLiteral("Data da Solicitação"), QStringLiteral("A_DATAFAT"));
    campos.caixa(topo, 0, y0 + 108, w - 100, QStringLiteral("Diagnostico"), QStringLiteral("DIAGNOSTICO"));
    campos.caixa(topo, w - 100, y0 + 108, 100, QStringLiteral("CID-10:"), QStringLiteral("A_CID"));

    report::Band* titulo = addBand(report::BandType::Title, px(4));
    historico = CriaSecaoFicha(titulo, QStringLiteral("Histórico Patológico Atual"), w);
    resultados = CriaSecaoFicha(titulo, QStringLiteral("Principais Resultados de Provas Diagnósticas"), w);
    report::Band* colunas = titulo->addChild(px(18));
    colunas->add<report::Shape>(QRectF(0, px(16), px(w), px(1)), report::ShapeType::HorizontalLine);
    x::textoGuia(colunas, 0, 2, 420, QStringLiteral("Codigo dos Procedimento(s)"), 8, report::Bold);
    x::textoGuia(colunas, w - 60, 2, 60, QStringLiteral("Quant."), 8, report::Bold)->alignment = Qt::AlignRight;

    // One line a requested procedure; an attendance without any prints the area empty.
    report::Band* det = addBand(report::BandType::Detail, px(16));
    report::Label* codigo = x::textoGuia(det, 0, 1, 80, QString());
    report::Label* nome = x::textoGuia(det, 82, 1, w - 150, QString());
    report::Label* qtde = x::textoGuia(det, w - 60, 1, 60, QString());
    qtde->alignment = Qt::AlignRight;
    printIfEmpty = true;
    // Fills the three labels for one detail line and answers whether there is a line to print.
    // With three procedures, indexes 0 to 2 fill the labels and index 3 ends the band. With none,
    // index 0 prints one blank line and index 1 ends it. The lambda keeps pointers to the labels,
    // so they must live as long as the guide.
    needData = [this, codigo, nome, qtde](report::Report&) {
        const int i = detailNumber();
        if (i >= int(CPS6.size())) {
            if (i > 0 || !CPS6.isEmpty())
                return false;
            codigo->caption = nome->caption = qtde->caption = QString();
            return true;
        }
        codigo->caption = CPS6.at(i).codigo;
        nome->caption = CPS6.at(i).nome;
        qtde->caption = CPS6.at(i).quantidade;
        return true;
    };

    report::Band* soma = addBand(report::BandType::Summary, px(170));
    soma->name = QStringLiteral("Resumo");
    campos.caixa(soma, 0, 10, w / 2 - 100, QStringLiteral("Local"), QStringLiteral("LOCAL"));
    campos.caixa(soma, w / 2 - 100, 10, 100, QStringLiteral("Data"), QStringLiteral("DATASOLICITACAO"));
    // The picture sits just above the signature line at 122: it starts at 50 and is 70 high. It is
    // stretched to that frame with its proportions kept.
    Assinatura = soma->add<report::Picture>(QRectF(px(20), px(50), px(w / 2 - 60), px(70)));
    Assinatura->name = QStringLiteral("Assinatura");
    Assinatura->stretch = true;
    Assinatura->keepRatio = true;
    soma->add<report::Shape>(QRectF(px(20), px(122), px(w / 2 - 60), px(1)), report::ShapeType::HorizontalLine);
    x::textoGuia(soma, 20, 124, w / 2 - 60, QStringLiteral("Assinatura e Carimbo"))->alignment = Qt::AlignHCenter;
    const qreal xc = w / 2 + 10;
    soma->add<report::Shape>(QRectF(px(xc), px(10), px(w - xc), px(150)));
    x::textoGuia(soma, xc + 4, 12, w - xc - 8, QStringLiteral("Uso Exclusivo do Convênio"), 9, report::Bold)->alignment =
        Qt::AlignHCenter;
    x::textoGuia(soma, xc + 4, 36, w - xc - 8, QStringLiteral("Código(s) Autorizado(s)"));
    x::textoGuia(soma, xc + 4, 90, w - xc - 8, QStringLiteral("Data"));
    x::textoGuia(soma, xc + 4, 130, w - xc - 8, QStringLiteral("Ass/Carimbo Consultória Técnica"));

    rodape = CriaRodapeFicha(*this, QStringLiteral("Mod. Guia de Autorização"), false);
}

// Loads one attendance into the kept layout: header, boxes, texts, procedures, signature, and the
// user's name in the footer.
void TGuiaAutoriza4::Preenche(const DadosFicha& d)
{
    PreencheCabecalhoFicha(cabecalho, d);
    // Must come before the poe calls: DIAGNOSTICO, SOLICITANTE and CREMEB are written only when
    // their lookup applies, and would otherwise keep the previous patient's values.
    campos.limpa();
    campos.poe(QStringLiteral("CONVENIO"), d.conv("A_NOME").trimmed());
    campos.poe(QStringLiteral("CODIGOCPS"), d.cps("CODIGOCPS"));
    campos.poe(QStringLiteral("A_NOME"), d.pac("A_NOME").trimmed());
    campos.poe(QStringLiteral("MATRICULA"), d.cps("MATRICULA").trimmed());
    campos.poe(QStringLiteral("NASC"), d.pac("NASC"));
    campos.poe(QStringLiteral("FAX"), d.emp("FAX").trimmed());
    campos.poe(QStringLiteral("A_DATAFAT"), d.cps("A_DATAFAT"));
    // The request date shows twice, in the header and in the summary, both from A_DATAFAT.
    campos.poe(QStringLiteral("DATASOLICITACAO"), d.cps("A_DATAFAT"));
    campos.poe(QStringLiteral("LOCAL"), d.emp("CIDADE").trimmed());
    campos.poe(QStringLiteral("A_CID"), d.cps("A_CID").trimmed());
    const QString cid = d.cps("A_CID").trimmed();
    // The diagnosis box takes the description of the CID code; without a code there is no query
    // and the box is left alone.
    if (!cid.isEmpty())
        campos.poe(QStringLiteral("DIAGNOSTICO"),
                   ValorFicha(LinhaFicha(QStringLiteral("SELECT DESCR FROM CID WHERE CID10 = :C"), {{QStringLiteral("C"), cid}})
                                  .value(QStringLiteral("DESCR")))
                       .trimmed());

    // The requester by the attendance's council number and state, as the exam request
    // sheet finds the same professional.
    bool numero = false;
    // An empty or non-numeric council number leaves numero false, which skips the query and leaves
    // both requester boxes unfilled.
    const qint64 cremeb = d.cps("SOLCREMEB").trimmed().toLongLong(&numero);
    const QVariantMap sol =
        numero ? LinhaFicha(QStringLiteral("SELECT FIRST 1 NOME, CREMEB, UF FROM MEDICOSOLICITANTE WHERE CREMEB = :C AND "
                                           "UF = :UF ORDER BY INDICE"),
                            {{QStringLiteral("C"), cremeb}, {QStringLiteral("UF"), d.cps("UFCREMEBSOL").trimmed()}})
               : QVariantMap();
    if (!sol.isEmpty()) {
        campos.poe(QStringLiteral("SOLICITANTE"), ValorFicha(sol.value(QStringLiteral("NOME"))).trimmed());
        campos.poe(QStringLiteral("CREMEB"), ValorFicha(sol.value(QStringLiteral("CREMEB"))).trimmed() +
                                                 QStringLiteral(" / ") + ValorFicha(sol.value(QStringLiteral("UF"))).trimmed());
    }

    PoeTextoSecaoFicha(historico, d.conteudoCps("ATENDIMENTO"));
    // This DIAGNOSTICO is the attendance's own text and goes to the results section. The box
    // registered under the same name holds the CID description instead.
    PoeTextoSecaoFicha(resultados, d.conteudoCps("DIAGNOSTICO"));

    // needData reads this list during printing, so it is emptied and rebuilt on each fill. Codes
    // are cut to 8 characters and names to 100.
    CPS6.clear();
    for (const QVariantMap& l : LinhasFicha(QStringLiteral("SELECT CODIGOAMB, QTDE, PROCEDIMENTO FROM CPS6 WHERE "
                                                           "CODIGOCPS6 = :C ORDER BY PROCEDIMENTO"),
                                            {{QStringLiteral("C"), codigocps}}))
        CPS6.append({ValorFicha(l.value(QStringLiteral("CODIGOAMB"))).trimmed().left(8),
                     ValorFicha(l.value(QStringLiteral("PROCEDIMENTO"))).trimmed().left(100),
                     ValorFicha(l.value(QStringLiteral("QTDE"))).trimmed()});

    // The responsible professional's scanned signature; none when he or the picture is missing.
    Assinatura->clear();
    const QString responsavel = d.cps("RESPONSAVEL").trimmed();
    const QVariantMap prof =
        responsavel.isEmpty()
            ? QVariantMap()
            : LinhaFicha(QStringLiteral("SELECT FIRST 1 A_MEDICOS FROM MEDICOS WHERE A_CREMEB = :C ORDER BY A_MEDICOS"),
                         {{QStringLiteral("C"), responsavel}});
    // The image is fetched by the professional's internal key, A_MEDICOS, which the query above
    // finds from the council number stored in RESPONSAVEL.
    if (!prof.isEmpty() && SGBD)
        Assinatura->image = ImagemAssinaturaDigitalizada(SGBD->Imagens, SGBD->TransImagens,
                                                         prof.value(QStringLiteral("A_MEDICOS")).toInt(),
                                                         kAssinaturaDigitalizada);
    // Set on each fill in both directions, so a guide printed without a signature does not switch
    // the picture off for the next one.
    Assinatura->enabled = !Assinatura->image.isNull();

    QString usuario;
    // The footer name stays blank unless the user's dataset exists, is open and has a row.
    if (Dados && Dados->Vendedor && Dados->Vendedor->active() && !Dados->Vendedor->isEmpty())
        usuario = Dados->Vendedor->field(QStringLiteral("A_NOME")).asString().trimmed();
    rodape.atendente->caption = usuario;
}
