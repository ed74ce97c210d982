// The general record of a discharged stay with every document of the record page ticked
// (the inpatient account of 3 periods and 900 items, the admission note, 3 prescriptions,
// 60 evolutions, the nursing history, 2 stay extensions, an imaging report of 3 exams, the
// surgeon's and anaesthesia reports and the discharge report): assembled and written to
// one PDF. Goal: under 500 ms (meta_ms; 163-168 ms for the 25 pages on the optimised
// build at load 8-13): the clerk waits for it at the counter. The time is printed; nothing
// is asserted.
#include <QApplication>
#include <QCheckBox>
#include <QMdiArea>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "billing/extratos/xLigaExtratos.h"
#include "billing/internacao/xLigaInternacao.h"
#include "data/xDados.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "inpatient/nursing/prints/xImpressaoEvolucao.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"
#include "reception/record/xRegistroAtendimento.h"

namespace {

// The CODIGOCPS of the one stay that preenche() inserts. The account and document rows point to it
// with a 1 written out in the SQL, so changing it here alone would send cadastro() to a stay that
// isn't there.
constexpr int kAtendimento = 1;

// The cover of the stay asks whether the plan is a non-regulated one, as a clerk would be
// asked: "Não". Any other box is one nobody can answer here: counted, given its default.
class SemCaixas : public ui::DialogPresenter {
public:
    ui::Button message(const ui::MessageRequest& pedido) override
    {
        // The text is compared whole, accents included, so a reworded question falls through to
        // the count below and makes the run end in an error.
        if (pedido.text == QString::fromUtf8("O Plano do paciente é do tipo PLANO NÃO REGULAMENTADO?"))
            return ui::Button::No;
        // Only the first text is kept, the one the error message quotes, however many boxes follow
        // it.
        if (primeira.isEmpty())
            primeira = pedido.text;
        ++caixas;
        return pedido.defaultButton;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    int caixas = 0;
    QString primeira;
};

// A pointer, because a widget can be built only once a QApplication exists: cadastro() creates it
// on first use and the clean-up in main() deletes it.
QMdiArea* area = nullptr;
// The presenter is installed by address, so this object has to outlive its installation, which
// main() ends in its clean-up.
SemCaixas caixas;

void preenche(db::Database& d)
{
    const auto exec = [&d](const QString& sql) { db::exec(d, sql); };
    exec(QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO, MEDICO) VALUES (1, 'ADMINISTRADOR', 'S', 1)"));
    exec(QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
    exec(QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME, FROMCONVENIO) VALUES (1, 'PLANO', 9)"));
    exec(QStringLiteral("INSERT INTO MEDICOS (A_MEDICOS, A_NOME, ATIVO, A_CREMEB) VALUES (1, 'DR PAULO', 'S', '1234')"));
    exec(QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME, NASC, SEXO, CONVENIO) VALUES "
                        "(1, 'PACIENTE', DATE '1980-01-01', 'F', 1)"));
    exec(QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, A_DATA, MEDRESP, CODIGO, "
                        "A_CODIGO1, FATURA, SOLCREMEB, DATASAIDA, A_CID, ESPECIALIDADE) VALUES (1, 1, 1, 3, "
                        "DATE '2026-01-01', DATE '2026-01-01', 1, 1, 1, 0, '1234', DATE '2026-01-10', 'I10', 'CLI')"));
    // The account: 3 periods, 300 procedures and 300 materials in each of the first two.
    for (int p = 1; p <= 3; ++p)
        exec(QStringLiteral("INSERT INTO TRATAMENTO (TRATAMENTO, NOME) VALUES (%1, 'TRATAMENTO %1')").arg(p));
    for (int p = 1; p <= 3; ++p)
        exec(QStringLiteral("INSERT INTO INTER2 (INTER2NO, CODIGOINT, TRATAMENTO, CONVENIO, A_DATA, FATURA) "
                            "VALUES (%1, 1, %1, 1, DATE '2026-01-01', '1')")
                 .arg(p));
    // Codes 1 to 40 are exactly the range of MOD(:I, 40) + 1 below, so every item of the account
    // finds its procedure or product. LPAD fills the code to eight characters with 1s: 7 becomes
    // 11111117.
    exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 40) DO BEGIN "
                        "INSERT INTO SERVICOS (CODIGOSERV, A_CODAMB, A_NOME, TABELA, ATIVO, A_TIPO, ORDEM) "
                        "VALUES (:I, LPAD(:I, 8, '1'), 'PROCEDIMENTO ' || :I, 1, 'S', 'A', 1); "
                        "INSERT INTO MATMED (CODIGOMM, A_NOME, A_CODAMB) VALUES (:I, 'PRODUTO ' || :I, '72140011'); "
                        "I = I + 1; END END"));
    // Each of the 450 turns adds one procedure and one material, 900 items in all, and MOD(:I, 3)
    // + 1 deals them out evenly: 150 of each kind per period. Turn 41 goes to period 3 with code
    // 2, whose LPAD gives 11111112, the same text SERVICOS holds for it.
    exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 450) DO BEGIN "
                        "INSERT INTO INTER3 (CODIGOINT, TRATAMENTO, A_DATA, A_HORA, CODIGOSERV, CODIGOAMB, A_MEDICOS, "
                        "QUANTIDADE, VALOR, COBRAR, DHE) VALUES (1, MOD(:I, 3) + 1, DATE '2026-01-02', "
                        "TIMESTAMP '1899-12-30 10:00:00', MOD(:I, 40) + 1, LPAD(MOD(:I, 40) + 1, 8, '1'), 1, 1, 10.5, 'S', 'N'); "
                        "INSERT INTO INTER32 (CODIGOINT, TRATAMENTO, A_DATA, A_HORA, CODIGOMM, QUANTIDADE, VALOR, COBRAR) "
                        "VALUES (1, MOD(:I, 3) + 1, DATE '2026-01-02', TIMESTAMP '1899-12-30 10:00:00', MOD(:I, 40) + 1, 1, "
                        "2.5, 'S'); "
                        "I = I + 1; END END"));
    // The clinical documents of the stay.
    exec(QStringLiteral("INSERT INTO ADMISSAOMEDICA (CODIGOCPS, USER1, CID, DATA, HISTORICO) VALUES "
                        "(1, 1, 'I10', TIMESTAMP '2026-01-01 10:30:00', 'Admitida para observação')"));
    exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 3) DO BEGIN "
                        "INSERT INTO NOTAMED (CODIGOCPS, A_MEDICOS, IMPRESSO, DATAHORA) VALUES "
                        "(1, 1, 'S', DATEADD(:I DAY TO TIMESTAMP '2026-01-01 08:00:00')); I = I + 1; END END"));
    // The evolutions come every three hours, the last one 180 hours after the start, on 8 January
    // at 20:00, still before the discharge on the 10th. TIPO runs through 2, 3, 4, 1, fifteen of
    // each.
    exec(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 60) DO BEGIN "
                        "INSERT INTO EVOLUCAOENF (CODIGOCPS, USER1, TIPO, TIPOMED, DATAHORA, CONTEUDO, IMPRESSO) VALUES "
                        "(1, 1, MOD(:I, 4) + 1, '1', DATEADD(:I * 3 HOUR TO TIMESTAMP '2026-01-01 08:00:00'), "
                        "'Paciente estável, sem queixas, evolução número ' || :I, 'N'); I = I + 1; END END"));
    exec(QStringLiteral("INSERT INTO HIS_ENFERMAGEM (CODPAC, CODIGOCPS, DATA) VALUES (1, 1, TIMESTAMP '2026-01-01 09:00:00')"));
    for (int n = 1; n <= 2; ++n)
        exec(QStringLiteral("INSERT INTO PRORROGACAO (CODIGOCPS, A_MEDICOS, TIPO, TIPOINT, DIARIAS) VALUES (1, 1, 1, '0', 2)"));
    // NUMEROORIGEM 1 ties the imaging report to the stay, while 900 is its own key, which the
    // three exams below repeat in CODIGOCPS2.
    exec(QStringLiteral("INSERT INTO CPSLAUDO1 (CODIGOCPS, CODIGOPAC, CONVENIO, MEDRESP, A_DATAFAT, NUMEROORIGEM, LAUDO) "
                        "VALUES (900, 1, 1, 1, DATE '2026-01-03', 1, 'LAUDO')"));
    for (int n = 1; n <= 3; ++n)
        exec(QStringLiteral("INSERT INTO CPSLAUDO2 (CODIGOCPS2, DATA, HORA, LAUDO) VALUES (900, DATE '2026-01-03', "
                            "TIMESTAMP '1899-12-30 10:00:00', 'Exame %1 sem alterações')")
                 .arg(n));
    exec(QStringLiteral("INSERT INTO NOTASALA1 (DATA, CODIGOINT, CIRURGIAO, ANESTESISTA, TIPOCOBRANCA) VALUES "
                        "(TIMESTAMP '2026-01-04 07:00:00', 1, 1, 1, 'H')"));
    exec(QStringLiteral("INSERT INTO ALTA (CODIGO, CODIGOCPS, MOTIVO, A_MEDICO, HISTORICO, DATA) VALUES "
                        "(1, 1, '1', 1, 'Alta melhorada', TIMESTAMP '2026-01-10 09:00:00')"));
}

// The database and the data module are set up on the first call only; opening the page and ticking
// the boxes happen on every call. The boxes are known by their tooltip alone, so one whose tooltip
// changes drops out of the general record, and the run fails only if no document is left.
RegistroAtendimento& cadastro()
{
    static medida::BancoMedida banco(QStringLiteral("prontuario.fdb"), preenche);
    if (!Dados) {
        medida::CriaDadosPeloSGBD(banco, 1);
        Dados->Vendedor->open();
        Dados->Vendedor->locate(QStringLiteral("CODIGO"), 1);
        // Installed before the page opens, so that a box shown while it opens is answered and
        // counted rather than left waiting for a click.
        ui::Dialogs::setPresenter(&caixas);
        LigaExtratos();
        LigaInternacao();
        LigaImpressaoEvolucao();
        area = new QMdiArea;
        Dados->PosicionaNaChave(*Dados->CPS1, kAtendimento);
    }
    RegistroAtendimento& f = RegistroAtendimento::Abre(*area, RegistroAtendimento::Abridor::Cirurgia);
    // Every document the record page offers to the general record.
    for (QCheckBox* caixa : f.findChildren<QCheckBox*>())
        if (caixa->toolTip() == QString::fromUtf8("Adicionar no Prontuário Geral"))
            caixa->setChecked(true);
    return f;
}

void prontuarioGeralEmPdf(benchmark::State& state)
{
    RegistroAtendimento& f = cadastro();
    // The folder and the PDF in it are removed when the function returns; each iteration writes to
    // the same path.
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("prontuario geral.pdf"));
    int paginas = 0, documentos = 0;
    for (auto _ : state) {
        f.Relatorios->composto.exportPdf(arquivo);
        paginas = f.Relatorios->composto.document().pageCount();
        documentos = int(f.Relatorios->composto.reports().size());
        benchmark::DoNotOptimize(paginas);
    }
    state.counters["documentos"] = documentos;
    state.counters["paginas"] = paginas;
    state.counters["meta_ms"] = 500;
    // The count covers everything since the presenter was installed, the opening of the page
    // included. A box answered by default can change what gets joined, so the time would no longer
    // be that of the full record.
    if (caixas.caixas > 0)
        state.SkipWithError(("a box was shown: " + caixas.primeira).toStdString().c_str());
    else if (documentos == 0)
        state.SkipWithError("the general record joined no document");
}

BENCHMARK(prontuarioGeralEmPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv)
{
    // The page goes before the area it was opened in, and the data module goes last, after
    // everything that was set up on top of it in cadastro().
    return medida::RodaMedidas(argc, argv, [] {
        RegistroAtendimento::Destroi();
        delete area;
        ui::Dialogs::setPresenter(nullptr);
        DestroiDados();
    });
}
