#include "support/blood/xficha_hemoba2_rev5.h"

#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"
#include "support/blood/xTextosHemoterapia.h"

const char* const kArquivoOrientacoesReacao = "hemoba_orientacoes_reacao.txt";

QString OrientacoesReacaoPadrao()
{
    return QStringLiteral("Em caso de reação transfusional, interrompa a transfusão, mantenha o acesso venoso, "
                          "comunique o médico assistente e o serviço de hemoterapia.");
}

namespace {
namespace WS_UNIDADE {

qreal grade(report::Band* b, qreal y, qreal w, const QStringList& titulos, int linhas, qreal altura = 16)
{
    const qreal largura = w / titulos.size();
    for (int c = 0; c < titulos.size(); ++c) {
        b->add<report::Shape>(QRectF(report::px(c * largura), report::px(y), report::px(largura), report::px(altura)));
        TextoHemoba(b, c * largura + 2, y + 2, largura - 4, titulos.at(c), 6, report::Bold)->wordWrap = true;
        for (int l = 1; l <= linhas; ++l)
            b->add<report::Shape>(
                QRectF(report::px(c * largura), report::px(y + l * altura), report::px(largura), report::px(altura)));
    }
    return y + (linhas + 1) * altura;
}

}  // namespace WS_UNIDADE
}  // namespace

TFicha_hemoba2_rev5::TFicha_hemoba2_rev5()
{
    namespace x = WS_UNIDADE;
    using report::px;
    title = QStringLiteral("SOLICITAÇÃO DE TRANSFUSÃO DE HEMOCOMPONENTES");
    page.setPaper(report::Paper::A4);
    page.margins = {8, 8, 8, 8};
    const qreal w = page.contentWidth() / px(1);
    report::Band* b = addBand(report::BandType::Detail, px(1015));
    b->name = QStringLiteral("DetailBand1");
    CabecalhoHemoba(b, w, QStringLiteral("Pág"), QStringLiteral("2/2"));
    for (const auto& controle : b->controls())
        if (auto* l = dynamic_cast<report::Label*>(controle.get()); l && l->caption == QLatin1String("Rev.1"))
            l->caption = QStringLiteral("Rev.3");
    TextoHemoba(b, 0, 60, w, QStringLiteral("HEMOCOMPONENTES AINDA NÃO FORNECIDOS"), 8, report::Bold);
    qreal y = x::grade(b, 76, w,
                       {QStringLiteral("Produto"), QStringLiteral("Qtd. pendente"), QStringLiteral("Data atual"),
                        QStringLiteral("Observação")},
                       8);
    TextoHemoba(b, 0, y + 12, w, QStringLiteral("ORIENTAÇÕES PARA REAÇÃO TRANSFUSIONAL"), 8, report::Bold);
    Orientacoes = TextoHemoba(b, 0, y + 30, w, QString(), 7);
    Orientacoes->name = QStringLiteral("Orientacoes");
    Orientacoes->wordWrap = true;
    Orientacoes->autoStretch = true;
}

void TFicha_hemoba2_rev5::Prepara()
{
    Orientacoes->caption =
        TextoFormularioHemoterapia(QString::fromLatin1(kArquivoOrientacoesReacao), OrientacoesReacaoPadrao());
    render();
}

FichasHemobaRev5::FichasHemobaRev5()
{
    Relatorio.duplex = true;
    Relatorio.title = pagina1.title;
}

bool FichasHemobaRev5::PreparaRev3(int codigo)
{
    pagina1.CODIGO = codigo;
    if (!pagina1.Prepara())
        return false;
    pagina2.Prepara();
    Relatorio.clear();
    Relatorio.add(pagina1);
    Relatorio.add(pagina2);
    Relatorio.render();
    return true;
}

void FichasHemobaRev5::Rev3(int codigo)
{
    if (PreparaRev3(codigo))
        Relatorio.preview();
}

FichasHemobaRev5& Fichas_hemobaRev5()
{
    static FichasHemobaRev5 f;
    return f;
}
