/*
 * Builds the XML text of one laboratory request in memory, and works out the name and the folder
 * for it; nothing here writes to disk. ArquivoPedidoLaboratorio turns a filled PedidoLaboratorio
 * into bytes, with the small helpers of the unnamed namespace formatting dates and writing
 * attribute lists. The moment of export is passed in by the caller, and RelogioExportacaoXml holds
 * the replaceable clock that can supply it. The folder comes from the configuration when it is set
 * there and from a default otherwise.
 */
#include "support/exams/xPedidoLaboratorioXml.h"

#include <QDir>
#include <QStandardPaths>

#include "data/xDados.h"
#include "platform/util/IniFile.h"
#include "platform/xml/XmlWriter.h"

namespace {
namespace WS_UNIDADE {

QString Data(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// A date with its time, the time left out at exactly midnight.
QString DataHora(const QDateTime& dt)
{
    // An invalid moment gives an empty text. 5 March 2024 at 14:30 gives "05/03/2024 14:30:00",
    // and the same day at 00:00 gives just "05/03/2024".
    if (!dt.isValid())
        return {};
    if (dt.time() == QTime(0, 0))
        return Data(dt.date());
    return dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// Writes the attributes on the element last started, in the order of the list, so the list's order
// is the order in the file. A value given as {} is passed on as an empty string.
void Atributos(xml::Writer& w, std::initializer_list<std::pair<const char*, QString>> atributos)
{
    for (const auto& [nome, valor] : atributos)
        w.attribute(QString::fromLatin1(nome), valor);
}

}  // namespace WS_UNIDADE
}  // namespace

QByteArray ArquivoPedidoLaboratorio(const PedidoLaboratorio& p, const QDateTime& geracao)
{
    using namespace WS_UNIDADE;
    xml::WriterOptions opcoes;
    opcoes.encoding = QStringLiteral("ISO-8859-1");
    opcoes.blankBeforeDeclarationEnd = true;
    opcoes.lineEnd = "\r\n";
    xml::Writer w(opcoes);
    // The request number does three jobs: it identifies the patient entry, each order, and the
    // link from an order back to its patient (codigo_paciente). The three must stay equal for the
    // orders to find their patient.
    const QString numero = QString::number(p.numero);

    w.startElement(QStringLiteral("solicitacoes"));
    // Both ends of the reference period are the request's own day, as the file holds a single
    // request.
    Atributos(w, {{"versao", {}},
                  {"data_inicial_ref", Data(p.datahora.date())},
                  {"data_final_ref", Data(p.datahora.date())},
                  {"data_geracao", DataHora(geracao)}});
    w.startElement(QStringLiteral("entidade"));
    Atributos(w, {{"codigo", QStringLiteral("77")}, {"chave", {}}});

    w.startElement(QStringLiteral("pacientes"));
    w.startElement(QStringLiteral("paciente"));
    const PacientePedidoLaboratorio& pac = p.paciente;
    Atributos(w, {{"codigo_lis", numero},
                  {"nome", pac.nome.trimmed()},
                  {"datanasc", Data(pac.nascimento)},
                  {"sexo", pac.sexo},
                  {"matricula", pac.matricula.trimmed()},
                  {"endereco", pac.endereco.trimmed() + QStringLiteral(", ") + pac.numero},
                  {"cidade", pac.cidade},
                  {"estado", pac.uf},
                  {"cep", pac.cep},
                  {"cpf", pac.cpf},
                  {"rg", pac.rg.trimmed()}});
    w.endElement();
    w.endElement();

    w.startElement(QStringLiteral("medicos"));
    w.startElement(QStringLiteral("medico"));
    Atributos(w, {{"crm", p.crm}, {"nome", p.nomeMedico.trimmed()}});
    w.endElement();
    w.endElement();

    // One "solicitacao" per item, each with a single sample and a single exam. num_item counts
    // from 1 because k is raised before it is used. A request without items still yields the
    // patient and the professional, with no order after them.
    int k = 0;
    for (const ItemPedidoLaboratorio& item : p.itens) {
        w.startElement(QStringLiteral("solicitacao"));
        Atributos(w, {{"codigo_lis", numero},
                      {"codigo_paciente", numero},
                      {"crm", p.crm},
                      {"unidade_solicitante", p.unidade},
                      {"DATA", DataHora(p.datahora)},
                      {"dados_adicionais", {}}});
        w.startElement(QStringLiteral("amostra"));
        // The attribute's spelling is the one the laboratory system reads.
        Atributos(w, {{"material", QStringLiteral("SAN")}, {"identificacoao", {}}});
        w.startElement(QStringLiteral("exame"));
        Atributos(w, {{"codigo", item.mnemonico},
                      {"dados_adicionais", {}},
                      {"data_coleta", Data(item.coleta)},
                      {"data_resultado", {}},
                      {"status", QStringLiteral("A")},
                      {"ind_urgencia", QStringLiteral("N")},
                      {"ind_result_parcial", {}},
                      {"num_item", QString::number(++k)}});
        // Closes exame, amostra and solicitacao, so that the next item starts again directly under
        // entidade.
        w.endElement();
        w.endElement();
        w.endElement();
    }
    // Closes entidade and then the root; finish() comes after both.
    w.endElement();
    w.endElement();
    return w.finish();
}

QString NomeArquivoPedidoLaboratorio(int numero, const QDateTime& datahora)
{
    // Request 12 of 5 March 2024, 14:07, becomes "Exm_12_05032024_1407.xml". The same number and
    // moment give the same name again.
    return QStringLiteral("Exm_%1_%2_%3.xml")
        .arg(numero)
        .arg(datahora.toString(QStringLiteral("ddMMyyyy")), datahora.toString(QStringLiteral("HHmm")));
}

QString PastaXmlLaboratorio()
{
    // A missing configuration object, a missing key and a blank value all end in the default
    // folder.
    const QString pasta =
        IniConfig ? IniConfig->readString(QStringLiteral("main"), QStringLiteral("pastaxmllaboratorio")).trimmed() : QString();
    return pasta.isEmpty() ? PastaXmlLaboratorioPadrao() : pasta;
}

QString PastaXmlLaboratorioPadrao()
{
    // Only composes the path; the folder is not created here.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("laboratorio"));
}

std::function<QDateTime()>& RelogioExportacaoXml()
{
    // One clock for the whole run. It is returned by reference, so assigning to the result
    // replaces it for all later callers.
    static std::function<QDateTime()> relogio = [] { return QDateTime::currentDateTime(); };
    return relogio;
}
