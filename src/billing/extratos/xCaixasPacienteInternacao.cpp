/*
 * Lays out three framed boxes on a report band and fills in part of their values. The layout step
 * creates captions and value controls, many of them under a name; the filling step later puts
 * texts to those names, so the names must agree and the layout has to come first. Positions are
 * design pixels counted from the top of the band, and the boxes stack without gaps. The values
 * come from the shared attendance and patient datasets as they are positioned at the time of the
 * call.
 */
#include "billing/extratos/xCaixasPacienteInternacao.h"

#include "core/globalpac.h"
#include "data/xDados.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "platform/report/Band.h"
#include "platform/report/Label.h"
#include "platform/report/Shape.h"
#include "platform/report/Units.h"

// The frame starts 6 pixels below y and still ends at y + h, so the title, placed at y, straddles
// the top edge: y 66 and h 50 give a frame from 72 to 116. The width goes in without conversion,
// so the caller passes it already in the band's units, unlike y and h.
void MolduraFicha(report::Band* banda, ControlesFicha& c, qreal y, qreal h, qreal largura, const QString& titulo)
{
    banda->add<report::Shape>(QRectF(0, report::px(y + 6), largura, report::px(h - 6)));
    c.rotulo(banda, 8, y, 130, titulo);
}

void CaixasPacienteInternacao(report::Band* banda, ControlesFicha& c, qreal largura)
{
    MolduraFicha(banda, c, 0, 66, largura, QStringLiteral(" Paciente "));
    c.rotulo(banda, 420, 0, 80, QStringLiteral(" Prontuário:  "), "PRONTUARIO_ROTULO");
    c.valor(banda, 502, 0, 80, "CODIGOPAC");
    c.rotulo(banda, 4, 12, 40, QStringLiteral("Nome:"));
    c.valor(banda, 46, 12, 340, "A_NOME");
    c.rotulo(banda, 390, 12, 34, QStringLiteral("Nasc:"));
    c.valor(banda, 426, 12, 70, "NASC");
    c.rotulo(banda, 500, 12, 36, QStringLiteral("Idade:"));
    c.valor(banda, 538, 12, 40, "IDADE");
    c.rotulo(banda, 582, 12, 34, QStringLiteral("Sexo:"), "SEXO_ROTULO");
    c.valor(banda, 618, 12, 30, "SEXO");
    c.rotulo(banda, 4, 26, 56, QStringLiteral("Endereço:"), "ENDERECO_ROTULO");
    c.valor(banda, 62, 26, 450, "ENDERECO");
    c.rotulo(banda, 516, 26, 50, QStringLiteral("Natural:"));
    c.valor(banda, 568, 26, 146, "NATURALIDADE");
    c.rotulo(banda, 4, 40, 60, QStringLiteral("Segurado:"), "SEGURADO_ROTULO");
    c.valor(banda, 66, 40, 300, "SEGURADO");
    c.rotulo(banda, 400, 40, 56, QStringLiteral("Telefone:"), "TELEFONE_ROTULO");
    c.valor(banda, 458, 40, 200, "TELEFONE");

    // Each box starts where the one before ends: 0 + 66 = 66, 66 + 50 = 116, and 116 + 36 closes
    // at 152. Changing one height means moving the rows and boxes below it.
    MolduraFicha(banda, c, 66, 50, largura, QStringLiteral(" Documento "));
    c.rotulo(banda, 4, 78, 62, QStringLiteral("Matrícula:"));
    c.valor(banda, 68, 78, 150, "MATRICULA");
    c.rotulo(banda, 222, 78, 96, QStringLiteral("Doc. Identidade:"));
    c.valor(banda, 320, 78, 110, "IDENTIDADE");
    c.rotulo(banda, 436, 78, 34, QStringLiteral("Guia:"));
    c.valor(banda, 472, 78, 110, "A_GUIA");
    c.rotulo(banda, 4, 92, 74, QStringLiteral("Autorização:"));
    c.valor(banda, 80, 92, 140, "AUTORIZA");
    c.rotulo(banda, 222, 92, 56, QStringLiteral("Trabalho:"));
    c.valor(banda, 280, 92, 150, "TRABALHO");
    c.rotulo(banda, 436, 92, 30, QStringLiteral("CPF:"), "CPF_ROTULO");
    c.valor(banda, 468, 92, 110, "A_CPF");
    c.rotulo(banda, 4, 104, 100, QStringLiteral("Val. da Carteira:"));
    c.valor(banda, 106, 104, 80, "A_VALIDADE");
    c.rotulo(banda, 222, 104, 80, QStringLiteral("Último Pagto:"));
    c.valor(banda, 304, 104, 80, "A_ULTPAGTO");

    MolduraFicha(banda, c, 116, 36, largura, QStringLiteral(" Convênio "));
    c.rotulo(banda, 4, 128, 60, QStringLiteral("Convênio:"));
    c.valor(banda, 66, 128, 170, "CONVENIO");
    c.rotulo(banda, 240, 128, 140, QStringLiteral("Cód. de Credenciamento:"));
    c.valor(banda, 382, 128, 80, "CODCRED");
    c.rotulo(banda, 466, 128, 28, QStringLiteral("CNS"));
    c.valor(banda, 496, 128, 110, "CARTAO");
    c.rotulo(banda, 4, 140, 120, QStringLiteral("Tipo de Atendimento:"));
    c.valor(banda, 126, 140, 40, "CODIGOPLA");

}

void PreencheCaixasPacienteInternacao(ControlesFicha& k)
{
    using impint::campo;
    using impint::valorDe;
    // Nothing is opened or located here; both datasets must already stand on the attendance and
    // patient being printed.
    db::DataSet* c = Dados->CPS1;
    db::DataSet* p = Dados->Paciente;
    // The separators are fixed, giving for example "Rua A, 10, Centro - Santos/SP"; a blank part
    // leaves its separators in place.
    k.poe("ENDERECO", campo(p, "ENDERECO").trimmed() + QStringLiteral(", ") + campo(p, "NUMERO").trimmed() +
                          QStringLiteral(", ") + campo(p, "BAIRRO").trimmed() + QStringLiteral(" - ") +
                          campo(p, "CIDADE").trimmed() + QLatin1Char('/') + campo(p, "UF"));
    // The age is counted at A_DATAFAT rather than today, so a later reprint shows the same age.
    k.poe("IDADE", QString::number(globalpac::IdadeAnos(valorDe(c, "A_DATAFAT").toDateTime().date(),
                                                        valorDe(p, "NASC").toDateTime().date())));
    k.poe("A_CPF", campo(p, "A_CPF"));
    k.poe("CARTAO", campo(p, "CARTAO"));
    k.poe("A_VALIDADE", impint::data(valorDe(c, "A_VALIDADE")));
    k.poe("A_ULTPAGTO", impint::data(valorDe(c, "A_ULTPAGTO")));
    k.poe("CODIGOPLA", campo(c, "CODIGOPLA"));
}
