/*
 * Prints the net amount of the current attendance as several equal copies on one A4 page. The
 * constructor stacks the copies, and Prepara writes one sentence and the same values into each.
 * Derived classes decide the number of copies, their titles and whether the company signs. The
 * caller sets the texts first and then calls Imprime, which prepares, outputs and finally clears
 * the name.
 */
#include "billing/recibos/xRelRecibo.h"

#include "billing/recibos/xSaidaRecibo.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/report/Label.h"

TRelReciboAtendimento::TRelReciboAtendimento(int vias)
{
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 8, 10, 8};
    // The band is as tall as all its copies together, and copy i starts at i times the height of
    // one: with three copies, the last begins at twice kAlturaVia.
    report::Band* titulo = addBand(report::BandType::Title, vias * recibos::kAlturaVia);
    for (int i = 0; i < vias; ++i)
        Vias.push_back(recibos::criaVia(*titulo, i * recibos::kAlturaVia));
}

void TRelReciboAtendimento::Prepara()
{
    db::DataSet& cps1 = *Dados->CPS1;
    db::DataSet& emp = *Dados->Empresas;
    const QString nome = Nome.isEmpty() ? cps1.field(QStringLiteral("A_NOME")).asString() : Nome;
    // The figure is read here but its words come from the caller, so Importancia must be set for
    // this same net amount; the sentence prints the two side by side.
    const QString liquido = recibos::Dinheiro(cps1.field(QStringLiteral("LIQUIDO")).asCurrency().toDouble());
    Frase = QStringLiteral("Recebemos de ") + nome + QStringLiteral(", a importância de R$ ") + liquido
            + QStringLiteral(" (") + Importancia + QStringLiteral("), ") + Referente + QStringLiteral(".");
    const QString razao = emp.field(QStringLiteral("RAZAOSOCIAL")).asString();
    const QString atendente = Dados->Vendedor->field(QStringLiteral("A_NOME")).asString();
    const bool pelaEmpresa = assinaturaPelaEmpresa();
    for (int i = 0; i < int(Vias.size()); ++i) {
        recibos::ViaRecibo& v = Vias[i];
        recibos::preencheEmpresa(*Dados, v);
        // The company header and the issuer title exclude each other. The caption is assigned even
        // when empty, which removes a title left by an earlier print.
        recibos::mostraEmpresa(v, TituloEmissor.isEmpty());
        v.tituloInstituicao->caption = TituloEmissor;
        // A plan that numbers no guides leaves the number out rather than print a bare "Nº".
        const QString guia = cps1.field(QStringLiteral("A_GUIA")).asString().trimmed();
        v.referencia1->caption = guia.isEmpty() ? QString() : QStringLiteral("Nº ") + guia;
        v.referencia2->caption = QStringLiteral("Prontuário ") + cps1.field(QStringLiteral("CODIGOCPS")).asString();
        v.referencia3->caption.clear();
        v.referencia4->caption.clear();
        v.valor->caption = QStringLiteral("Valor ") + liquido;
        v.frase->caption = Frase;
        v.profissional->caption.clear();
        v.localData->caption = emp.field(QStringLiteral("CIDADE")).asString() + QStringLiteral(", ")
                               + cps1.field(QStringLiteral("A_DATAFAT")).asDateTime().toString(QStringLiteral("dd/MM/yyyy"));
        // The condition groups as (pelaEmpresa or no attendant name), so the company name also
        // signs when the user has no name.
        v.assinatura->caption = pelaEmpresa || atendente.isEmpty() ? razao : atendente;
        v.via->caption = tituloVia(i);
    }
}

bool TRelReciboAtendimento::Imprime(bool direto)
{
    Prepara();
    const bool impresso = SaidaRecibo()(*this, direto);
    // The name is dropped whether or not the page was printed, so the next receipt goes back to
    // the patient's name. The other texts stay until the caller replaces them.
    Nome.clear();
    return impresso;
}

bool TRelRecibo::assinaturaPelaEmpresa() const
{
    return agenda::Parametro(QStringLiteral("ReciboCNPJ")) == QLatin1String("S");
}

QString TRelRecibo3::tituloVia(int via) const
{
    static const char* const simples[] = {"1a. Via", "2a. Via", "3a. Via"};
    static const char* const identificadas[] = {"1a. Via - Cliente", "2a. Via - Médico", "3a. Via - Caixa"};
    // Copies are counted from 0, and both tables hold three titles; any other index gets an empty
    // title instead of reading past them.
    if (via < 0 || via > 2)
        return {};
    return QString::fromUtf8(agenda::Parametro(QStringLiteral("IdentifViaRecibo")) == QLatin1String("S") ? identificadas[via] : simples[via]);
}
