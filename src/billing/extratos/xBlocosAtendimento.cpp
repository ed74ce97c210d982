/*
 * Composes the labelled text lines that describe one attendance: patient, documents, plan,
 * executing professional and requester. LeBlocosAtendimento starts from the current row of CPS1,
 * moves the shared plan and patient datasets to match it and builds each block; LinhasDosBlocos
 * then joins the blocks under their titles. The laudo flag changes which details some lines carry,
 * not how many lines there are. CPS1 must already stand on the attendance wanted, and the caller
 * finds the plan and patient datasets moved afterwards.
 */
#include "billing/extratos/xBlocosAtendimento.h"

#include <QDate>

#include "printing/xImpressoInternacao.h"
#include "core/xParametros.h"
#include "core/xRotinasDatas.h"
#include "data/xConselhoSolicitante.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"

namespace {
namespace WS_UNIDADE {

// Trimmed so that columns padded with blanks leave no gaps inside a composed line.
QString valorDe(db::DataSet& ds, const char* nome)
{
    return impresso_internacao::texto(ds, nome).trimmed();
}

}  // namespace WS_UNIDADE
}  // namespace

namespace extrato {

BlocosAtendimento LeBlocosAtendimento(TDados& d, bool laudo)
{
    namespace u = WS_UNIDADE;
    db::DataSet& cps = *d.CPS1;
    db::DataSet& plano = *d.Convenio;
    // The plan dataset is opened only when closed, and it is left open when the method ends.
    if (!plano.active())
        plano.open();
    plano.locate(QStringLiteral("CONVENIO"), cps.field(QStringLiteral("CONVENIO")).value());
    // Must come before the patient's columns are read below, as it is given the attendance's
    // patient code.
    d.FixaPaciente(u::valorDe(cps, "CODIGOPAC"));
    db::DataSet& pac = *d.Paciente;
    db::Database& banco = *d.conexoes().Fatura;
    db::Transaction* tr = d.conexoes().TransFatura;
    // The code is compared as trimmed text. A code without a row gives an empty name, so the label
    // is printed with nothing after it.
    const auto especialidade = [&](const QVariant& codigo) {
        return db::scalar(banco, QStringLiteral("SELECT FIRST 1 NOME FROM ESPECIALIDADE WHERE CODESP = :C"),
                          {{QStringLiteral("C"), codigo.toString().trimmed()}}, tr)
            .toString()
            .trimmed();
    };
    BlocosAtendimento b;
    b.especialidadeExecutante = especialidade(cps.field(QStringLiteral("ESPECIALIDADE")).value());

    const QDate nasc = pac.field(QStringLiteral("NASC")).asDate();
    const QDate hoje = QDate::currentDate();
    QString idade;
    // Without a valid birth date the age stays empty, and the birth line below prints both labels
    // without values.
    if (nasc.isValid()) {
        QString completa;
        BuscaParametro(QStringLiteral("idadecompleta"), completa);
        // The long form of the age needs both the laudo flag and the parameter at "S"; in every
        // other case the age is a plain number.
        idade = laudo && completa.trimmed().toUpper() == QLatin1String("S") ? IdadeExtenso(hoje, nasc)
                                                                            : QString::number(IdadeAnos(hoje, nasc));
    }
    // The laudo form adds the house number and the complement. Separators are fixed text, so they
    // are written beside empty columns too.
    const QString endereco =
        laudo ? u::valorDe(pac, "ENDERECO") + QStringLiteral(", ") + u::valorDe(pac, "NUMERO") + QStringLiteral(", ") +
                    u::valorDe(pac, "BAIRRO") + u' ' + u::valorDe(pac, "COMPLEMENTO") + QStringLiteral(" - ") +
                    u::valorDe(pac, "CIDADE") + u'/' + u::valorDe(pac, "UF")
              : u::valorDe(pac, "ENDERECO") + QStringLiteral(", ") + u::valorDe(pac, "BAIRRO") + QStringLiteral(" - ") +
                    u::valorDe(pac, "CIDADE") + u'/' + u::valorDe(pac, "UF");
    // The plus sign binds tighter than <<, so each << adds one whole line. The conditional parts
    // need their parentheses to stay inside their line.
    b.paciente << (laudo ? QStringLiteral("Código: ") + u::valorDe(pac, "CODIGOPAC") + QStringLiteral("  ") : QString()) +
                      QStringLiteral("Nome: ") + u::valorDe(pac, "A_NOME")
               << QStringLiteral("Nascimento: ") + (nasc.isValid() ? nasc.toString(QStringLiteral("dd/MM/yyyy")) : QString()) +
                      QStringLiteral("  Idade: ") + idade +
                      (laudo ? QStringLiteral("  Sexo: ") + u::valorDe(pac, "SEXO") : QString())
               << QStringLiteral("Titular: ") + u::valorDe(pac, "SEGURADO") + QStringLiteral("  Telefone: ") +
                      u::valorDe(pac, "TELEFONE")
               << QStringLiteral("Endereço: ") + endereco
               << QStringLiteral("Naturalidade: ") + u::valorDe(pac, "NATURALIDADE");
    b.documento << QStringLiteral("Matrícula: ") + u::valorDe(cps, "MATRICULA") + QStringLiteral("  Identidade: ") +
                       u::valorDe(pac, "IDENTIDADE")
                << QStringLiteral("Guia: ") + u::valorDe(cps, "A_GUIA") + QStringLiteral("  Autorização: ") +
                       u::valorDe(cps, "AUTORIZA");
    // Either way one third line is added: the mother's name for laudo, otherwise employer,
    // validity and last payment.
    if (laudo)
        b.documento << QStringLiteral("Mãe: ") + u::valorDe(pac, "MAE");
    else
        b.documento << QStringLiteral("Empresa: ") + u::valorDe(pac, "TRABALHO") + QStringLiteral("  Validade: ") +
                           impresso_internacao::data(cps, "A_VALIDADE") + QStringLiteral("  Último pagamento: ") +
                           impresso_internacao::data(cps, "A_ULTPAGTO");
    b.convenio << QStringLiteral("Convênio: ") + u::valorDe(plano, "A_NOME") + QStringLiteral("  Código: ") +
                      u::valorDe(plano, "CODCRED") + QStringLiteral("  Tipo de Atendimento: ") + u::valorDe(cps, "CODIGOPLA");
    {
        // The values are read by position, so 0, 1 and 2 must follow the order of the select. They
        // are read only when a row was found; otherwise the labels stand alone.
        db::Statement q(banco, tr);
        q.setSql(QStringLiteral("SELECT FIRST 1 A_NOME, A_CPF, A_CREMEB FROM MEDICOS WHERE A_MEDICOS = :M"));
        q.param(QStringLiteral("M")).setValue(cps.field(QStringLiteral("MEDRESP")).value());
        q.execute();
        const bool achou = q.next();
        b.executante << QStringLiteral("Nome: ") + (achou ? q.value(0).toString().trimmed() : QString()) +
                            QStringLiteral("  CPF: ") + (achou ? q.value(1).toString().trimmed() : QString())
                     << QStringLiteral("Conselho: ") + (achou ? q.value(2).toString().trimmed() : QString()) +
                            QStringLiteral("  Especialidade: ") + b.especialidadeExecutante;
    }
    // The requester's specialty is looked up only when laudo is off, as the other branch never
    // runs the query.
    b.solicitante << QStringLiteral("CPF/CNPJ: ") + u::valorDe(cps, "SOLCNPJ") + QStringLiteral("  Conselho: ") +
                         ConselhoSolicitante(u::valorDe(cps, "SOLTIPO"), ApresentacaoConselho::CodigoSiglaUF) + u' ' +
                         u::valorDe(cps, "SOLCREMEB")
                  << QStringLiteral("Data: ") + impresso_internacao::data(cps, "SOLDATA") +
                         (laudo ? QString()
                                : QStringLiteral("  Especialidade: ") + especialidade(cps.field(QStringLiteral("SOLESP")).value()));
    return b;
}

// Adding a list with << appends its lines one by one, so the result is flat. Blocks from
// LeBlocosAtendimento give 5, 3, 1, 2 and 2 lines, which with the five titles makes 18.
// especialidadeExecutante is not added by itself, since the executing block already contains it.
QStringList LinhasDosBlocos(const BlocosAtendimento& b)
{
    QStringList l;
    l << QStringLiteral(" Paciente ") << b.paciente << QStringLiteral(" Documento ") << b.documento
      << QStringLiteral(" Convênio ") << b.convenio << QStringLiteral("Redoda Executante") << b.executante
      << QStringLiteral("Dados do Solicitante ") << b.solicitante;
    return l;
}

}  // namespace extrato
