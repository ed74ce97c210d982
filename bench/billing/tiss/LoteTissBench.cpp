// A month's SP/SADT batch as a plan receives it: 100 guides of 30 procedures each (about
// 5 MB). Writing it is what the billing clerk waits for before sending, so its time is
// printed against a floor measured in the same run: libxml2's xmlTextWriter writing the
// very same document (its elements and values replayed from the project's file). Goals
// (on the optimised build at load 7-8): writing under 150 ms (meta_escrita_ms; 51-65 ms)
// and at most 2× the floor (about 1.6×), the message hash at most 1.5× an MD5 of the same
// bytes (about 1.2×; the hash is taken while writing), and the schema check (compiled once)
// under 220 ms (meta_validacao_ms; 73-86 ms) and at most 2.5× libxml2's own validation
// of the same file against the same schema, compiled once too, as xmllint --schema does it
// (1.9-2×). Each ratio's goal is printed as meta_ and its name.
// A batch the writer refuses measures nothing: the program then exits non-zero.
#include "billing/tiss/xDEzuvUDU.h"
#include "billing/tiss/xTissHash.h"
#include "billing/tiss/xTissValidacao.h"
#include "medida/BancoMedida.h"
#include "medida/Roda.h"
#include "platform/util/Windows1252.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>
#include <libxml/xmlschemas.h>
#include <libxml/xmlwriter.h>
#include <openssl/evp.h>
#include <vector>

namespace {

// Times the project's batch writer, message hash and schema check, each beside a library doing
// comparable work on the same batch. The fixed fields are set once; each iteration then writes the
// batch by changing a few numbers in the same structure, adds the epilogue and reads the finished
// file back for the remaining steps, which therefore need the epilogue to be in place. The file is
// also flattened into events that libxml2's writer replays as the floor. Times add up over the
// iterations and come out as means and ratios at the end.
int guias()
{
    // When Ensaio() holds, the batch has 5 × 30 = 150 procedures instead of 100 × 30 = 3,000. The
    // goals are fixed numbers and do not shrink with it.
    return medida::Ensaio() ? 5 : 100;
}
// Tied to the guide totals set in preenche: 30 × 12.34 = 370.20. Those totals are typed in, not
// computed, so a change here must be carried there.
constexpr int kProcedimentos = 30;

// Made on the first call and removed with its contents when the static is destroyed at exit. Both
// the project's file and the floor's copy are written in it.
QTemporaryDir& pasta()
{
    static QTemporaryDir unica;
    return unica;
}

QString esquemas()
{
    // WS_SCHEMA_DIR has to be a string literal defined by the build, since it is joined to the
    // rest of the path at compile time.
    return QStringLiteral(WS_SCHEMA_DIR "/xsd/tiss");
}

// Sets what stays the same through the whole batch. The structure has room for one guide and one
// procedure, which escreveLote reuses for every guide and item, changing only the guide number,
// the item's sequence and the procedure code.
void preenche(DEzuvUDU& tiss)
{
    TcabecalhoTransacao& c = tiss.mensagemTISS.cabecalho;
    c.identificacaoTransacao.tipoTransacao = ENVIO_LOTE_GUIAS;
    c.identificacaoTransacao.sequencialTransacao = QStringLiteral("123");
    c.identificacaoTransacao.dataRegistroTransacao = QDate(2026, 12, 16);
    c.identificacaoTransacao.horaRegistroTransacao = QTime(10, 20, 30);
    c.origem.identificacaoPrestador = QStringLiteral("98765");
    c.destino.registroANS = QStringLiteral("005711");
    tiss.mensagemTISS.prestadorParaOperadora.loteGuias.numeroLote = QStringLiteral("77");
    TguiaSP_SADT& g = tiss.mensagemTISS.prestadorParaOperadora.loteGuias.guiasTISS.guiaSP_SADT;
    g.cabecalhoGuia.registroANS = QStringLiteral("005711");
    g.dadosBeneficiario.numeroCarteira = QStringLiteral("0001234");
    g.dadosBeneficiario.atendimentoRN = QStringLiteral("N");
    // Accented letters put characters outside ASCII in the document: one byte each in ISO-8859-1,
    // two in the UTF-8 that libxml2 works with.
    g.dadosBeneficiario.nomeBeneficiario = QStringLiteral("Maria da Conceição");
    g.dadosSolicitante.contratadoSolicitante.identificacaoContratado = QStringLiteral("98765");
    g.dadosSolicitante.contratadoSolicitante.nomeContratado = QStringLiteral("Clínica Saúde");
    TcontratadoProfissionalDados& p = g.dadosSolicitante.profissionalSolicitante;
    p.nomeProfissional = QStringLiteral("Antônio Carlos");
    p.conselhoProfissional = QStringLiteral("06");
    p.numeroConselhoProfissional = QStringLiteral("4321");
    p.UF = QStringLiteral("BA");
    p.CBOS = QStringLiteral("225125");
    g.dadosSolicitacao.dataSolicitacao = QDate(2026, 12, 2);
    g.dadosSolicitacao.caraterAtendimento = QStringLiteral("1");
    g.dadosExecutante.identificadorContratado = QStringLiteral("11222333000181");
    g.dadosExecutante.nomeContratado = QStringLiteral("Hospital São Lucas");
    g.dadosExecutante.CNES = QStringLiteral("1234567");
    g.dadosAtendimento.tipoAtendimento = QStringLiteral("05");
    g.dadosAtendimento.indicacaoAcidente = QStringLiteral("9");
    g.dadosAtendimento.tipoConsulta = QStringLiteral("1");
    TprocedimentoExecutadoSADT& e = g.procedimentosExecutados;
    e.dataExecucao = QDate(2026, 12, 10);
    e.procedimento.codigoTabela = QStringLiteral("22");
    e.procedimento.descricaoProcedimento = QStringLiteral("Hemograma com contagem de plaquetas");
    e.quantidadeExecutada = 1;
    e.reducaoAcrescimo = util::Currency::parse(QStringLiteral("1"));
    e.valorUnitario = util::Currency::parse(QStringLiteral("12.34"));
    // Kept consistent by hand with the fields above: quantity 1 × factor 1 × 12.34 = 12.34.
    e.valorTotal = util::Currency::parse(QStringLiteral("12.34"));
    e.equipeSadt.grauPart = QStringLiteral("00");
    e.equipeSadt.codProfissional = QStringLiteral("P-55");
    e.equipeSadt.nomeProf = QStringLiteral("Antônio Carlos");
    e.equipeSadt.conselho = QStringLiteral("06");
    e.equipeSadt.numeroConselhoProfissional = QStringLiteral("4321");
    e.equipeSadt.UF = QStringLiteral("BA");
    e.equipeSadt.CBOS = QStringLiteral("225125");
    g.valorTotal.valorProcedimentos = util::Currency::parse(QStringLiteral("370.20"));
    g.valorTotal.valorTotalGeral = util::Currency::parse(QStringLiteral("370.20"));
}

// The batch up to its epilogue; the hash is taken on the way.
void escreveLote(DEzuvUDU& tiss)
{
    // A reference into tiss, not a copy: the numbers set through it below are what the next calls
    // on tiss find.
    TguiaSP_SADT& g = tiss.mensagemTISS.prestadorParaOperadora.loteGuias.guiasTISS.guiaSP_SADT;
    // The calls follow the nesting of the document, so each abre call needs its fecha call after
    // the content, and the order between them is the order of the elements in the file.
    tiss.geraCabecalho();
    tiss.abreLoteGuias();
    for (int n = 1; n <= guias(); ++n) {
        // Guides are numbered from 100001, up to 100100 in the full batch.
        g.cabecalhoGuia.numeroGuiaPrestador = QString::number(100000 + n);
        tiss.abreGuiaSADT();
        tiss.geraCabecalhoSADT();
        tiss.geraAutorizacaoSADT();
        tiss.geraBeneficiarioSADT();
        tiss.geraSolicitanteSADT();
        tiss.geraDadosSolicitacaoSADT();
        tiss.geraDadosExecutanteSADT();
        tiss.geraDadosAtendimentoSADT();
        tiss.abreProcedimentosExecutadosSADT();
        for (int i = 1; i <= kProcedimentos; ++i) {
            g.procedimentosExecutados.sequencialItem = quint16(i);
            // Codes run from 40301601 to 40301630 and start again in the next guide, in step with
            // the item's sequence.
            g.procedimentosExecutados.procedimento.codigoProcedimento = QString::number(40301600 + i);
            tiss.abreProcedimentoExecutadoSADT();
            tiss.geraProcedimentoSADT();
            tiss.geraEquipeSADT();
            tiss.fechaProcedimentoExecutadoSADT();
        }
        tiss.fechaProcedimentosExecutadosSADT();
        tiss.geraValorTotalSADT(false);
        tiss.fechaGuiaSADT();
    }
    tiss.fechaLoteGuias();
}

// The document as reading events, replayed by the floor.
struct Evento {
    int tipo;   // 1 opening, 2 text, 15 closing (libxml2's reader node types)
    // nome is filled for an opening and valor for a text; a closing carries neither, because the
    // writer closes the innermost open element without being told its name. Both own their bytes,
    // so the events outlive the reader.
    QByteArray nome, valor;
};

// Walks the file node by node and keeps elements, texts and closings, in document order.
// Whitespace between elements and comments come as other node types and are dropped; attributes
// are not visited by this walk.
std::vector<Evento> eventos(const QString& arquivo)
{
    std::vector<Evento> saida;
    xmlTextReaderPtr leitor = xmlReaderForFile(QFile::encodeName(arquivo).constData(), nullptr, XML_PARSE_NONET);
    while (xmlTextReaderRead(leitor) == 1) {
        const int tipo = xmlTextReaderNodeType(leitor);
        if (tipo == XML_READER_TYPE_ELEMENT) {
            saida.push_back({1, reinterpret_cast<const char*>(xmlTextReaderConstName(leitor)), {}});
            // The reader gives no closing node for an element written as <a/>. Without the one
            // added here, the replay would nest the following elements inside it.
            if (xmlTextReaderIsEmptyElement(leitor))
                saida.push_back({15, {}, {}});
        } else if (tipo == XML_READER_TYPE_TEXT) {
            saida.push_back({2, {}, reinterpret_cast<const char*>(xmlTextReaderConstValue(leitor))});
        } else if (tipo == XML_READER_TYPE_END_ELEMENT) {
            saida.push_back({15, {}, {}});
        }
    }
    xmlFreeTextReader(leitor);
    return saida;
}

// Replays the events into a second file. Opening, flushing and closing that file happen inside
// this function, so they count in the floor's time.
void piso(const std::vector<Evento>& documento, const QString& arquivo)
{
    xmlTextWriterPtr w = xmlNewTextWriterFilename(QFile::encodeName(arquivo).constData(), 0);
    // The indentation is made afresh by the writer, since eventos dropped the original whitespace.
    xmlTextWriterSetIndent(w, 1);
    // The strings passed in are UTF-8, as the reader gave them; naming ISO-8859-1 makes the writer
    // convert them on output.
    xmlTextWriterStartDocument(w, "1.0", "ISO-8859-1", nullptr);
    for (const Evento& e : documento) {
        if (e.tipo == 1)
            xmlTextWriterStartElement(w, reinterpret_cast<const xmlChar*>(e.nome.constData()));
        else if (e.tipo == 2)
            xmlTextWriterWriteString(w, reinterpret_cast<const xmlChar*>(e.valor.constData()));
        else
            xmlTextWriterEndElement(w);
    }
    xmlTextWriterEndDocument(w);
    // Freeing the writer also closes the output file.
    xmlFreeTextWriter(w);
}

// Returns the digest as raw bytes, not hexadecimal: MD5 fills 16 bytes of the larger buffer, and
// tamanho receives that length.
QByteArray md5(const QByteArray& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int tamanho = 0;
    EVP_Digest(bytes.constData(), std::size_t(bytes.size()), digest, &tamanho, EVP_md5(), nullptr);
    return QByteArray(reinterpret_cast<const char*>(digest), int(tamanho));
}

// libxml2 validating the file against the version's schema; the schema is compiled once,
// as the project's check compiles it once.
class ValidacaoLibxml2 {
public:
    // The parser context serves only to compile and is freed at once, while the schema stays for
    // the object's lifetime. A failed compilation leaves esquema_ null, so compilado() must be
    // asked before valida().
    explicit ValidacaoLibxml2(const QString& xsd)
    {
        xmlSchemaParserCtxtPtr leitor = xmlSchemaNewParserCtxt(QFile::encodeName(xsd).constData());
        esquema_ = xmlSchemaParse(leitor);
        xmlSchemaFreeParserCtxt(leitor);
    }
    ~ValidacaoLibxml2() { xmlSchemaFree(esquema_); }
    // The object is the sole owner of the schema; a copy would free the same pointer twice.
    ValidacaoLibxml2(const ValidacaoLibxml2&) = delete;
    ValidacaoLibxml2& operator=(const ValidacaoLibxml2&) = delete;

    bool valida(const QString& arquivo) const
    {
        // The context holds the state of one validation, so each call makes its own and shares
        // only the compiled schema.
        xmlSchemaValidCtxtPtr contexto = xmlSchemaNewValidCtxt(esquema_);
        // Zero means valid, a positive number is a validation error and -1 an internal failure;
        // both of the latter count as refused.
        const int resultado = xmlSchemaValidateFile(contexto, QFile::encodeName(arquivo).constData(), 0);
        xmlSchemaFreeValidCtxt(contexto);
        return resultado == 0;
    }
    bool compilado() const { return esquema_ != nullptr; }

private:
    xmlSchemaPtr esquema_ = nullptr;
};

// Goes through nanoseconds to keep the fraction: 1,500,000 ns gives 1.5, where elapsed() would
// give whole milliseconds.
double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// The steps are timed one by one with a timer of their own, because the time the benchmark library
// reports covers the whole iteration, including reading the file and collecting the events. The
// counters are the figures to compare.
void loteDeCemGuias(benchmark::State& state)
{
    DEzuvUDU tiss;
    preenche(tiss);
    tiss.XMLConfig.setValidate(false);
    tiss.XMLConfig.xsdLocation = esquemas();
    tiss.XMLConfig.versionXSD = v3_05_00;
    const QString projeto = pasta().filePath(QStringLiteral("lote.xml"));
    const QString copia = pasta().filePath(QStringLiteral("piso.xml"));
    double escrita = 0, noPiso = 0, hash = 0, digesto = 0, validacao = 0, libxml2 = 0;
    qsizetype tamanho = 0;
    // Compiled before the loop, so that its cost enters none of the sums.
    const ValidacaoLibxml2 referencia(esquemas() + QStringLiteral("/3.05.00/tissV3_05_00.xsd"));
    if (!referencia.compilado()) {
        state.SkipWithError("libxml2 could not compile the 3.05.00 schema");
        return;
    }
    for (auto _ : state) {
        tiss.XMLConfig.fileName = projeto;
        QElapsedTimer t;
        t.start();
        escreveLote(tiss);
        // The writing time stops after this call; the epilogue that follows is not part of it.
        tiss.descarregaArquivo();
        escrita += ms(t);
        // escreveLote stops short of the epilogue, so the document is complete only from here on.
        // The checks and the reading below must come after it.
        tiss.geraRodape();
        if (!tiss.XMLisValid()) {
            state.SkipWithError(tiss.getErrosLegiveis().join(QLatin1Char(' ')).toStdString().c_str());
            break;
        }

        // The path is read back from the configuration rather than taken from projeto, so the
        // steps below follow whatever name it holds after the epilogue.
        QFile arquivo(tiss.XMLConfig.fileName);
        arquivo.open(QIODevice::ReadOnly);
        const QByteArray bytes = arquivo.readAll();
        tamanho = bytes.size();
        // Each byte becomes one character, so the hash and the MD5 go over content of the same
        // length. Converting before the restart keeps it out of the hash's time.
        const QString texto = QString::fromLatin1(bytes);
        t.restart();
        HashTISS h;
        h.acrescenta(texto);
        benchmark::DoNotOptimize(h.resultado());
        hash += ms(t);
        t.restart();
        benchmark::DoNotOptimize(md5(bytes));
        digesto += ms(t);
        t.restart();
        benchmark::DoNotOptimize(validaXSD(tiss.XMLConfig.fileName, esquemas(), QStringLiteral("v3_05_00"),
                                           QString::fromLatin1(kNamespaceTISS)));
        validacao += ms(t);
        t.restart();
        const bool valido = referencia.valida(tiss.XMLConfig.fileName);
        libxml2 += ms(t);
        if (!valido) {
            state.SkipWithError("libxml2 refused the batch the project's check took");
            break;
        }

        // Collected before the timer restarts: the floor pays for writing the document, not for
        // parsing it.
        const std::vector<Evento> documento = eventos(tiss.XMLConfig.fileName);
        t.restart();
        piso(documento, copia);
        noPiso += ms(t);
    }
    // Leaving the loop on an error also ends up here; without this return, means and ratios would
    // be published from an incomplete run.
    if (state.error_occurred())
        return;
    const double n = double(state.iterations());
    state.counters["MB"] = double(tamanho) / 1e6;
    state.counters["escrita_ms"] = escrita / n;
    state.counters["piso_ms"] = noPiso / n;
    // The ratio of the sums equals the ratio of the means, as n cancels out: 300 / 200 and 60 / 40
    // both give 1.5.
    state.counters["escrita_por_piso"] = escrita / noPiso;
    state.counters["hash_ms"] = hash / n;
    state.counters["md5_ms"] = digesto / n;
    state.counters["hash_por_md5"] = hash / digesto;
    state.counters["validacao_ms"] = validacao / n;
    state.counters["libxml2_ms"] = libxml2 / n;
    state.counters["validacao_por_libxml2"] = validacao / libxml2;
    // The goals are only printed beside the results; nothing here fails when one is missed.
    state.counters["meta_escrita_ms"] = 150;
    state.counters["meta_escrita_por_piso"] = 2;
    state.counters["meta_hash_por_md5"] = 1.5;
    state.counters["meta_validacao_ms"] = 220;
    state.counters["meta_validacao_por_libxml2"] = 2.5;
}
BENCHMARK(loteDeCemGuias)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return medida::RodaBenchmarks(argc, argv);
}
