// Importing an authorizer's file of 5,000 lines, one inpatient attendance per patient, into
// the AIH frame on an embedded database on this machine. Prints the whole import's time;
// the goal is under 30 s, the progress bar moving line by line.
#include <QFile>
#include <QProgressBar>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

#include "billing/sus/xFrLancaAIH.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

// Builds a database of patients with one attendance each, writes a fixed-width file with a line
// for each of them, and times one click on the import button of the AIH frame. The row count below
// feeds both the database and the file, so that line i and patient i go together. Dialogs and the
// file choice are answered by code, so the import runs unattended. The database outlives the
// benchmark function, whereas the frame and then Dados are destroyed inside it, in that order. The
// results are printed, not checked against the goal.
int linhas()
{
    return medida::Escala(5000);
}

struct AmbienteAIH : medida::BancoMedida {
    AmbienteAIH() : BancoMedida(QStringLiteral("aih.fdb"), preenche) {}

    // Static, so that it can be handed to the base constructor before this object is built.
    // Several values come back in the file: the doctor's A_CPF, the diagnosis A09, and the
    // patients' names and birth date.
    static void preenche(db::Database& banco)
    {
        const auto linha = [&](const QString& sql) { db::exec(banco, sql); };
        linha("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO) VALUES (7, 'OPERADOR', 'S')");
        linha("INSERT INTO CONVENIO (CONVENIO, A_NOME) VALUES (10, 'SUS')");
        linha("INSERT INTO MEDICOS (A_MEDICOS, A_NOME, ATIVO, A_CPF) VALUES (20, 'MEDICO', 'S', '12345678909')");
        // UPDATE OR INSERT with MATCHING works whether or not the database already holds this
        // code, where a plain INSERT could meet a duplicate key.
        linha("UPDATE OR INSERT INTO NACIONALIDADE (CODIGO, NOME) VALUES (10, 'BRASILEIRO') MATCHING (CODIGO)");
        linha("UPDATE OR INSERT INTO CADUF (UFCOD, UFSIGLA) VALUES ('24', 'RN') MATCHING (UFCOD)");
        linha("INSERT INTO CADMUN (MUNCOD, MUNNOMEX, UFCOD) VALUES ('240810', 'NATAL', '24')");
        linha("INSERT INTO CID (CID10, DESCR) VALUES ('A09', 'DIARREIA')");
        // The row count is the benchmark's own constant, written into the block.
        linha(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
              "INSERT INTO PACIENTE (CODIGOPAC, A_NOME, SEXO, NASC, ENDERECO, CIDADE, UF) "
              "VALUES (:I, 'PACIENTE ' || :I, 'F', '1980-01-02', 'RUA A', 'NATAL', 'RN'); "
              "INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, A_DATA, MEDRESP, FATURA) "
              "VALUES (:I, :I, 10, 7, '2025-03-10', '2025-03-10', 20, 0); I = I + 1; END END")
                  .arg(linhas()));
    }
};

// The boxes of the import: the presentation keeps its proposal, the final box is read.
struct Respostas : ui::DialogPresenter {
    // Answers at once, so that no message box stops the timed import to wait for a click.
    ui::Button message(const ui::MessageRequest&) override { return ui::Button::Ok; }
    std::optional<QString> input(const ui::InputRequest& r) override { return r.value; }
};

QString arquivo(const QString& pasta)
{
    QByteArray texto;
    for (int i = 1; i <= linhas(); ++i) {
        // The width is that of the last field's end: it starts at column 446 and takes 11, so it
        // ends at 456. Columns not written stay blank.
        QString l(456, QLatin1Char(' '));
        // Columns count from 1, hence the minus one. The value is padded or cut to exactly the
        // field's width, so the replacement keeps the line at 456 characters; a shorter or longer
        // text would shift all the columns after it.
        auto em = [&l](int inicio, int tamanho, const QString& v) { l.replace(inicio - 1, tamanho, v.leftJustified(tamanho, ' ', true)); };
        em(1, 15, "898000000043208");
        em(27, 60, QStringLiteral("PACIENTE %1").arg(i));
        em(87, 1, "2");
        em(88, 8, "19800102");
        em(156, 40, "RUA DO AUTORIZADOR");
        em(262, 8, "59000000");
        em(277, 60, "RESPONSAVEL");
        em(337, 2, "03");
        // The same number as the patient's and the attendance's keys in the database.
        em(339, 15, QString::number(i));
        em(354, 8, "20250310");
        em(362, 4, "A09");
        em(366, 10, "0303010037");
        em(376, 10, "0303010037");
        em(400, 11, "11144477735");
        em(411, 2, "01");
        em(413, 2, "03");
        em(415, 13, QStringLiteral("35241%1").arg(i, 8, 10, QLatin1Char('0')));
        em(428, 10, "ORGAO12345");
        em(438, 8, "20250311");
        em(446, 11, "12345678909");
        texto += l.toLatin1() + "\r\n";
    }
    const QString caminho = pasta + QStringLiteral("/autorizador.txt");
    QFile f(caminho);
    // The file is closed, and its buffer written out, when f goes out of scope on return, before
    // the caller can use the path.
    f.open(QIODevice::WriteOnly);
    f.write(texto);
    return caminho;
}

void importaArquivoAIH(benchmark::State& state)
{
    static AmbienteAIH ambiente;
    medida::CriaDadosSobre(ambiente);
    Dados->Vendedor->open();
    Dados->Vendedor->locate("CODIGO", 7);
    Dados->PosicionaNaChave(*Dados->CPS1, 1);
    Respostas respostas;
    // The previous presenter is kept and put back after the import, because this one is a local
    // object and the pointer would dangle once the function returned.
    ui::DialogPresenter* antes = ui::Dialogs::setPresenter(&respostas);
    QWidget host;
    double ms = 0;
    int passos = 0;
    {
        // The inner block ends the frame's life before DestroiDados, since it works on Dados.
        // Declared after its parent, it also goes before host, which would otherwise try to delete
        // an object on the stack.
        TFrLancaAIH frame(*Dados, &host);
        frame.CarregaAIH(1);
        const QString caminho = arquivo(ambiente.pasta.path());
        frame.EscolheArquivo = [caminho] { return caminho; };
        // Counts the bar's changes to a positive value; a return to zero is not a step.
        QObject::connect(frame.ProgressBar1, &QProgressBar::valueChanged, [&passos](int v) { passos = v > 0 ? passos + 1 : passos; });
        for (auto _ : state) {
            const auto inicio = std::chrono::steady_clock::now();
            frame.BtImportaAIHClick();
            ms = medida::MsDesde(inicio);
            state.SetIterationTime(ms / 1000);
        }
    }
    ui::Dialogs::setPresenter(antes);
    // Read while Dados still exists, as the connection belongs to it.
    const int gravadas = db::scalar(*Dados->conexoes().Fatura, "SELECT COUNT(*) FROM CPSSUSAIH").toInt();
    DestroiDados();
    std::printf("Importação do autorizador: %d linhas em %.1f s (meta: abaixo de 30 s para 5.000), %d AIHs, "
                "%d passos da barra\n",
                linhas(), ms / 1000, gravadas, passos);
}

// A single iteration, because a second click would import the same file over the records of the
// first.
BENCHMARK(importaArquivoAIH)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace WS_UNIDADE
}  // namespace

int main(int argc, char** argv)
{
    // No cleanup callback is needed: the benchmark function has already destroyed Dados.
    return medida::RodaMedidas(argc, argv);
}
