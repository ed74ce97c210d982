/*
 * Draws the CNES professional sheet as a form of framed boxes and fills in the few captions the
 * system knows. The constructor lays everything out once, top to bottom, with a Folha whose y
 * marks the next free height; it keeps pointers to the four labels that receive data. Prepara only
 * rewrites those captions from the company and logged-user datasets and renders, so it can be
 * called repeatedly without adding boxes.
 */
#include "registry/profissionais/xFicha_FCNES.h"

#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Units.h"

namespace {
namespace WS_UNIDADE {

// Reads a column leniently: a missing, closed or empty dataset, or a column it lacks, gives an
// empty string, so the sheet still prints with that box blank.
QString valor(db::DataSet* ds, const char* coluna)
{
    if (!ds || !ds->active() || ds->isEmpty())
        return {};
    db::Field* f = ds->findField(QString::fromLatin1(coluna));
    return f ? f->asString() : QString();
}

// The sheet's boxes: caption in small type, room below for the hand.
struct Folha {
    report::Band* banda;
    qreal largura;
    // Height of the next free row; bloco and linha advance it, caixa does not.
    qreal y = 0;
    // Draws one box at the current y and returns the label for its value, leaving y alone so that
    // several boxes can share a row. At the default height of 9 the value starts 4 below the top
    // and is 4.5 tall, ending 0.5 above the lower edge.
    report::Label* caixa(qreal x, qreal w, const QString& titulo, qreal altura = 9)
    {
        auto* t = banda->addLabel(QRectF(x + 0.8, y + 0.4, w - 1.6, 3.5), titulo);
        t->font = report::font(QStringLiteral("Arial"), 5.5);
        auto* moldura = banda->addLabel(QRectF(x, y, w, altura), {});
        moldura->frame.setAll(true);
        auto* v = banda->addLabel(QRectF(x + 1, y + 4, w - 2, altura - 4.5), {});
        v->font = report::font(QStringLiteral("Arial"), 9, report::Bold);
        return v;
    }
    void bloco(const QString& titulo)
    {
        auto* l = banda->addLabel(QRectF(0, y, largura, 5), titulo);
        l->font = report::font(QStringLiteral("Arial"), 8, report::Bold);
        l->background = QColor(225, 225, 225);
        // The bar is 5 tall; the other 0.5 is the gap before the boxes.
        y += 5.5;
    }
    // Places a row of boxes whose widths are fractions of the sheet, then moves y down by the
    // height. The fractions should add up to 1: on a width of 194, 0.7 and 0.3 give 135.8 and
    // 58.2. The value labels are not kept, so these boxes stay blank for the pen.
    void linha(std::initializer_list<std::pair<qreal, const char*>> caixas, qreal altura = 9)
    {
        qreal x = 0;
        for (const auto& [fracao, titulo] : caixas) {
            caixa(x, largura * fracao, QString::fromUtf8(titulo), altura);
            x += largura * fracao;
        }
        y += altura;
    }
};

}  // namespace WS_UNIDADE
}  // namespace

TFicha_FCNES::TFicha_FCNES()
{
    namespace d = WS_UNIDADE;
    Relatorio.title = QStringLiteral("FICHA CADASTRAL DE ESTABELECIMENTO DE SAÚDE");
    Relatorio.page.setPaper(report::Paper::A4);
    // Margins come before contentWidth is read, because every box is sized from that width: 210
    // less 8 on each side leaves 194 on A4.
    Relatorio.page.margins = {8, 8, 8, 8};
    const qreal w = Relatorio.page.contentWidth();
    // The boxes below end at 199.5, inside the 270 reserved. With the footer's 6 the bands take
    // 276 of the 281 that A4 leaves between the margins, so raising either height by much would
    // need a second page.
    report::Band* b = Relatorio.addBand(report::BandType::Title, 270);
    d::Folha f{b, w};
    // Captures f by reference, so each heading lands at the y in force when it is called; it
    // doesn't advance y, which lets three headings share the first line.
    const auto titulo = [&](const QString& texto, int tamanho, qreal x, qreal largura) {
        auto* l = b->addLabel(QRectF(x, f.y, largura, 6), texto);
        l->font = report::font(QStringLiteral("Arial"), tamanho, report::Bold);
        return l;
    };
    titulo(QStringLiteral("SUS"), 14, 0, 20);
    titulo(QStringLiteral("FICHA CADASTRAL DE ESTABELECIMENTO DE SAÚDE"), 11, 24, w - 70)->alignment = Qt::AlignHCenter;
    titulo(QStringLiteral("Ficha CNES"), 9, w - 44, 44)->alignment = Qt::AlignRight;
    f.y += 6.5;
    titulo(QStringLiteral("Cadastro de Profissional"), 10, 24, w - 70)->alignment = Qt::AlignHCenter;
    f.y += 8;
    f.bloco(QStringLiteral("1- DADOS OPERACIONAIS:"));
    f.linha({{0.2, "Inclusão"}, {0.2, "Alteração"}, {0.2, "Exclusão"}, {0.4, "Data"}}, 8);
    f.bloco(QStringLiteral("2- IDENTIFICAÇÃO"));
    // These two boxes use caixa directly because their value labels must be kept for Prepara. That
    // is why y is advanced by hand afterwards, by the same 9 that caixa takes as its default
    // height.
    w_CNES = f.caixa(0, w * 0.25, QStringLiteral("2.1- CNES"));
    w_CNES->name = QStringLiteral("w_CNES");
    w_RazaoSocial = f.caixa(w * 0.25, w * 0.75, QStringLiteral("2.7- Nome Fantasia do Estabelecimento"));
    w_RazaoSocial->name = QStringLiteral("w_RazaoSocial");
    f.y += 9;
    f.bloco(QStringLiteral("24- DADOS DO PROFISSIONAL"));
    f.bloco(QStringLiteral("24.1- IDENTIFICAÇÃO"));
    f.linha({{0.7, "Nome"}, {0.3, "CPF"}});
    f.linha({{0.4, "Nome da Mãe"}, {0.2, "Data de Nascimento"}, {0.1, "Sexo"}, {0.3, "Município de Nascimento / UF"}});
    f.linha({{0.3, "Identidade / Órgão Emissor / UF"}, {0.2, "Data de Emissão"}, {0.25, "PIS/PASEP"},
             {0.25, "Cartão Nacional de Saúde"}});
    f.bloco(QStringLiteral("24.2- RESIDÊNCIA"));
    f.linha({{0.6, "Logradouro / Número / Complemento"}, {0.4, "Bairro"}});
    f.linha({{0.4, "Município"}, {0.1, "UF"}, {0.2, "CEP"}, {0.3, "Telefone"}});
    f.bloco(QStringLiteral("24.3- DADOS BANCÁRIOS"));
    f.linha({{0.4, "Banco"}, {0.3, "Agência"}, {0.3, "Conta Corrente"}});
    f.bloco(QStringLiteral("24.4- VÍNCULOS EMPREGATÍCIOS"));
    // Three identical employment blocks, each taking 8 + 8 + 1.5 = 17.5, or 52.5 together.
    for (int i = 1; i <= 3; ++i) {
        f.linha({{0.3, "CBO / Especialidade"}, {0.2, "Registro no Conselho / UF"}, {0.2, "Vínculo"},
                 {0.15, "Carga Horária Amb."}, {0.15, "Carga Horária Hosp."}},
                8);
        f.linha({{0.5, "Tipo de Vínculo / Subtipo"}, {0.25, "SUS (S/N)"}, {0.25, "Data de Entrada"}}, 8);
        f.y += 1.5;
    }
    f.y += 3;
    f.linha({{1.0 / 3, "Gestor Municipal do SUS (carimbo e assinatura)"},
             {1.0 / 3, "Gestor Estadual do SUS (carimbo e assinatura)"},
             {1.0 / 3, "Diretor da Unidade (carimbo e assinatura)"}},
            20);
    report::Band* rod = Relatorio.addBand(report::BandType::PageFooter, 6);
    w_Atendente = rod->addLabel(QRectF(0, 0, w / 2, 5), {});
    w_Atendente->name = QStringLiteral("w_Atendente");
    w_Empresa = rod->addLabel(QRectF(w / 2, 0, w / 2, 5), {});
    w_Empresa->name = QStringLiteral("w_Empresa");
    w_Empresa->alignment = Qt::AlignRight;
}

void TFicha_FCNES::Prepara()
{
    namespace d = WS_UNIDADE;
    w_CNES->caption = d::valor(Dados->Empresas, "CNES");
    w_RazaoSocial->caption = d::valor(Dados->Empresas, "RAZAOSOCIAL");
    // The nickname wins; the full name is used only when the nickname is blank after trimming.
    const QString apelido = d::valor(Dados->Vendedor, "APELIDO").trimmed();
    w_Atendente->caption = QStringLiteral("Atendente: ") + (apelido.isEmpty() ? d::valor(Dados->Vendedor, "A_NOME") : apelido);
    w_Empresa->caption = d::valor(Dados->Empresas, "RAZAOSOCIAL");
    Relatorio.render();
}
