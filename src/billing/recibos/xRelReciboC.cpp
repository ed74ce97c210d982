/*
 * Prints a stored receipt, which may have several rows under one number, as three copies on an A4
 * page. Seleciona chooses the number, and Imprime calls Prepara to read the rows, build the
 * sentence and fill the copies before output. One parameter switches to a second layout that shows
 * the attendance's net amount instead of the sum of the rows. Prepara leaves the row set on its
 * first row, and Imprime relies on that. After a real print, another parameter may cause a mark to
 * be written to the attendance.
 */
#include "billing/recibos/xRelReciboC.h"

#include <QDate>

#include "billing/recibos/xFormasPagamento.h"
#include "billing/recibos/xGravaAtendimento.h"
#include "billing/recibos/xParametrosFinanceiro.h"
#include "billing/recibos/xSaidaRecibo.h"
#include "core/xRotinasExtenso.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/report/Label.h"

bool EmpresaReciboLiquido()
{
    // The answer depends on the current company, and Prepara asks again each time, so the layout
    // follows a change of company.
    return EmpresaConfiguradaPara(QStringLiteral("InstCnpjReciboLiquido"));
}

TRelReciboC::TRelReciboC()
{
    title = QStringLiteral("Relatório do TREVANO");
    page.setPaper(report::Paper::A4);
    page.margins = {10, 8, 10, 8};
    // The report has a row set of its own, so stepping through the rows does not move the cursor
    // of any other set. It shares the billing transaction, and so also sees changes made there but
    // not yet committed.
    Recibo_Rel = std::make_unique<db::DataSet>(Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    Recibo_Rel->sql().setLines({QStringLiteral("SELECT * FROM RECIBO"), QStringLiteral("WHERE INDICE = :INDICE")});
    report::Band* titulo = addBand(report::BandType::Title, 3 * recibos::kAlturaVia);
    for (int i = 0; i < 3; ++i)
        Vias[i] = recibos::criaVia(*titulo, i * recibos::kAlturaVia);
}

// Defined here, where the header of db::DataSet is included, because the unique_ptr needs the
// complete type to delete it.
TRelReciboC::~TRelReciboC() = default;

void TRelReciboC::Seleciona(int indice)
{
    // The close is what makes Prepara read again: it opens the set only when inactive, so without
    // this the rows of the previously selected receipt would be printed.
    Recibo_Rel->close();
    Recibo_Rel->param(QStringLiteral("INDICE")).setValue(indice);
}

QString TRelReciboC::nomeProcedimentoPrincipal() const
{
    db::DataSet& cps1 = *Dados->CPS1;
    db::DataSet& convenio = *Dados->Convenio;
    const QString principal = cps1.field(QStringLiteral("PRINCIPAL")).asString();
    // The plan names two price tables. The code is looked up in TABHON first and in TABTAXA only
    // when that gives no name; if neither does, the result is an empty string.
    for (const char* tabela : {"TABHON", "TABTAXA"}) {
        const QVariant nome = db::scalar(*Dados->conexoes().Fatura,
                                         QStringLiteral("SELECT FIRST 1 A_NOME FROM SERVICOS WHERE A_CODAMB = :COD AND TABELA = :TAB"),
                                         {{QStringLiteral("COD"), principal},
                                          {QStringLiteral("TAB"), convenio.field(QString::fromLatin1(tabela)).value()}},
                                         Dados->conexoes().TransFatura);
        if (!nome.isNull())
            return nome.toString();
    }
    return {};
}

// Seleciona must have been called, and CPS1, Convenio and Empresas must stand on the rows that
// belong to the receipt, since the texts below are read from their current positions.
void TRelReciboC::Prepara(bool segundaVia)
{
    using recibos::Dinheiro;
    if (!Recibo_Rel->active())
        Recibo_Rel->open();
    db::DataSet& cps1 = *Dados->CPS1;
    db::DataSet& emp = *Dados->Empresas;
    for (recibos::ViaRecibo& v : Vias)
        recibos::preencheEmpresa(*Dados, v);
    const QString razao = emp.field(QStringLiteral("RAZAOSOCIAL")).asString();

    // The amount: the receipt's, or the attendance's net amount for the layout that shows it.
    const bool liquido = EmpresaReciboLiquido();
    // All rows under the number are added: 100.00 and 50.50 give 150.50. The loop ends past the
    // last row, so first() is needed before any field is read again.
    util::Currency soma;
    for (Recibo_Rel->first(); !Recibo_Rel->eof(); Recibo_Rel->next())
        soma += Recibo_Rel->field(QStringLiteral("VALOR")).asCurrency();
    Recibo_Rel->first();
    // Rounding happens once, after the sum. Val and Importancia both come from this rounded value,
    // so the figures and the words can't differ.
    const util::Currency valor = (liquido ? cps1.field(QStringLiteral("LIQUIDO")).asCurrency() : soma).roundedToCents();
    Val = valor.toDouble();
    Importancia = ValorExtenso(QStringLiteral("REAL "), QStringLiteral("REAIS "), valor);

    const QString atendente = Dados->Vendedor->field(QStringLiteral("A_NOME")).asString();
    const bool comCnpj = agenda::Parametro(QStringLiteral("ReciboCNPJ")) == QLatin1String("S");
    const bool refEmerg = agenda::Parametro(QStringLiteral("RefEmerg")) == QLatin1String("S");
    // When no doctor matches, the null result turns into an empty string, and the copies then
    // leave out the whole "Profissional" line.
    const QString profissional = db::scalar(*Dados->conexoes().Fatura,
                                            QStringLiteral("SELECT A_NOME FROM MEDICOS WHERE A_MEDICOS = :M"),
                                            {{QStringLiteral("M"), cps1.field(QStringLiteral("MEDRESP")).value()}},
                                            Dados->conexoes().TransFatura)
                                     .toString();

    const QDate data = Recibo_Rel->field(QStringLiteral("DATA")).asDateTime().date();
    const QString documento = CpfCnpj.trimmed();
    QString doc;
    // The length chooses the label: up to 11 characters print as CPF, more as CNPJ. An empty
    // document adds nothing to the sentence.
    if (!documento.isEmpty())
        doc = (documento.size() <= 11 ? QStringLiteral(", CPF: ") : QStringLiteral(", CNPJ: ")) + documento;
    const bool paraTitular = agenda::Parametro(QStringLiteral("ReciboparaTitular")) == QLatin1String("S");
    const QString nome = paraTitular ? Titular : NomePaciente;
    const QString quantia = Dinheiro(Val);
    if (!liquido) {
        // The two wordings differ only in punctuation and spacing, so a change to the text has to
        // be made in both.
        Frase = paraTitular ? QStringLiteral("Recebemos de ") + nome + doc + QStringLiteral(", a importância de R$ ")
                                  + quantia + QStringLiteral(" (") + Importancia + QStringLiteral(") ")
                                  + QStringLiteral(", referente a ") + Referente
                            : QStringLiteral("Recebemos de ") + nome + doc + QStringLiteral(" a importância de R$ ")
                                  + quantia + QStringLiteral(" (") + Importancia + QStringLiteral(") , referente a ")
                                  + Referente;
        Frase += QStringLiteral(", procedimento: ") + nomeProcedimentoPrincipal();
    } else {
        const QString referente = Recibo_Rel->field(QStringLiteral("REFERENTE")).asString();
        Frase = QStringLiteral("Recebemos de ") + nome + doc
                + (paraTitular ? QStringLiteral(", a importância de R$ ") : QStringLiteral(" a importância de R$ "))
                + quantia + QStringLiteral(" (") + Importancia;
        // The parenthesis opened before the amount in words is still open here; each of the
        // branches begins by closing it, and a new one must do the same.
        if (!referente.trimmed().isEmpty())
            Frase += QStringLiteral("), referente a ") + referente;
        else
            Frase += paraTitular ? QStringLiteral("), referente a material utilizado ")
                                 : QStringLiteral("), referente a material utilizado");
    }
    // A card payment states when it falls due.
    QStringList vencimentos;
    // Each card row with a due date adds that date. Two instalments due on 10/03/2021 and
    // 10/04/2021 end the sentence with ", vencimento: 10/03/2021, 10/04/2021". The form is trimmed
    // because padding would stop it from matching the list.
    for (Recibo_Rel->first(); !Recibo_Rel->eof(); Recibo_Rel->next()) {
        const db::Field& vence = Recibo_Rel->field(QStringLiteral("VENCIMENTO"));
        if (!vence.isNull() && recibos::FormasCartao().contains(Recibo_Rel->field(QStringLiteral("FORMAP")).asString().trimmed()))
            vencimentos << vence.asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    }
    // The attendance code and receipt number printed on the copies, and the code Imprime reads
    // afterwards, come from the current row, so the cursor has to return to the first one.
    Recibo_Rel->first();
    if (!vencimentos.isEmpty())
        Frase += QStringLiteral(", vencimento: ") + vencimentos.join(QStringLiteral(", "));
    if (NomePaciente.isEmpty())
        Frase += QLatin1Char('\n')
                 + (paraTitular ? QStringLiteral("Prestada ao paciente ") : QStringLiteral("Prestada a(o) paciente "))
                 + wNomePaciente;

    db::DataSet& convenio = *Dados->Convenio;
    for (int i = 0; i < 3; ++i) {
        recibos::ViaRecibo& v = Vias[i];
        recibos::mostraEmpresa(v, true);
        v.referencia1->caption = QStringLiteral("Atendimento:") + Recibo_Rel->field(QStringLiteral("CPS")).asString();
        v.referencia2->caption = QStringLiteral("Nº") + Recibo_Rel->field(QStringLiteral("INDICE")).asString();
        v.referencia3->caption = QStringLiteral("Data do Atendimento:")
                                 + cps1.field(QStringLiteral("A_DATAFAT")).asDateTime().toString(QStringLiteral("dd/MM/yyyy"));
        v.referencia4->caption = QStringLiteral("Convênio:") + convenio.field(QStringLiteral("CONVENIO")).asString()
                                 + QStringLiteral(" - ") + convenio.field(QStringLiteral("A_NOME")).asString();
        v.valor->caption = QStringLiteral("Valor ") + quantia;
        v.frase->caption = Frase;
        // The net-amount layout hides the professional. The caption is still filled, but the
        // disabled label keeps it off the page.
        v.profissional->enabled = !liquido;
        v.profissional->caption = profissional.isEmpty() ? QString() : QStringLiteral("Profissional: ") + profissional;
        v.localData->caption = recibos::LocalEData(emp.field(QStringLiteral("CIDADE")).asString(), data);
        const QString assinante = atendente.isEmpty() ? razao : atendente;
        // With ReciboCNPJ set to "S" the company signs the first two copies, while the third still
        // carries the attendant's name, or the company's when there is none.
        v.assinatura->caption = comCnpj && i < 2 ? razao : assinante;
        // The patient's signature line appears only with RefEmerg set to "S", and then only on the
        // first two copies.
        v.assinaturaPaciente->enabled = refEmerg && i < 2;
        v.assinaturaPaciente->caption = wNomePaciente;
        // The third copy is marked as second in every print; for a reprint, segundaVia marks all
        // three.
        v.via->caption = (i == 2 || segundaVia) ? QStringLiteral("2ª VIA") : QString();
    }
}

bool TRelReciboC::Imprime(bool direto, bool segundaVia)
{
    Prepara(segundaVia);
    // Prepara has left the set on the first row, so this is the receipt's attendance. It is taken
    // before output and kept for the update below.
    const int cps = Recibo_Rel->field(QStringLiteral("CPS")).asInteger();
    const bool impresso = SaidaRecibo()(*this, direto);
    // The attendance is marked only when the output reports that it printed, so a preview closed
    // without printing leaves it unchanged.
    if (impresso && agenda::Parametro(QStringLiteral("TravarCPSaposImpRecibo")) == QLatin1String("S"))
        GravaNoAtendimento(cps, ColunaAtendimento::Conferido, QStringLiteral("1"));
    return impresso;
}
