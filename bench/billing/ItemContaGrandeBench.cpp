// Posting one surgical item with its two assistant companions (three rows) into outpatient
// accounts that already hold 0, 1,000 and 5,000 items, through the shared item dataset as
// the account page does, on an embedded database on this machine. A clerk posting into a
// long stay's account must not wait longer than on a new one: the goal is the largest
// account's time at most 1.5 times the empty one's. The accounts take turns, and each
// post is taken away again, so every measure sees its account at the same size.
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "ContaMedida.h"
#include "billing/pricing/xRegrasItensConta.h"
#include "data/xDados.h"
#include "medida/BancoMedida.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"

namespace {
namespace WS_UNIDADE {

struct Conta {
    int codigo;
    int itens;
};

const Conta kContas[] = {{1, 0}, {2, medida::Escala(1000)}, {3, medida::Escala(5000)}};
const int kVezes = medida::Ensaio() ? 3 : 25;

struct AmbienteContas : medida::BancoMedida {
    AmbienteContas() : BancoMedida(QStringLiteral("contasgrandes.fdb"), preenche) {}

    static void preenche(db::Database& banco)
    {
        const auto linha = [&](const QString& sql) { db::exec(banco, sql); };
        contamedida::PreencheConta(banco, 0, 1);
        // The empty account's main procedure is already the surgery: no account's post
        // writes its attendance's row.
        linha(QStringLiteral("UPDATE CPS1 SET PRINCIPAL = '31009018' WHERE CODIGOCPS = 1"));
        linha(QStringLiteral("INSERT INTO SERVICOS (A_CODAMB, A_NOME, TABELA, ATIVO, A_MINIMO, A_MAXIMO, CH, CO, "
                             "A_FILME, A_TIPO, A_AUXILIO, A_PORTE) VALUES ('31009018', 'CIRURGIA', 1, 'S', 0, 150, 200, "
                             "0, 0, 'C', 2, 0)"));
        for (const char* codigo : {"17120012", "17120020"})
            linha(QStringLiteral("INSERT INTO SERVICOS (A_CODAMB, A_NOME, TABELA, ATIVO, A_MINIMO, A_MAXIMO, CH, CO, "
                                 "A_FILME, A_TIPO) VALUES ('%1', 'AUXILIAR', 1, 'S', 0, 150, 0, 0, 0, 'C')")
                      .arg(QString::fromLatin1(codigo)));
        // The items already in the accounts: consultations of other codes, so that the
        // surgery is never a repeated item.
        linha(QStringLiteral("INSERT INTO SERVICOS (A_CODAMB, A_NOME, TABELA, ATIVO, A_MINIMO, A_MAXIMO, CH, CO, "
                             "A_FILME, A_TIPO) VALUES ('10101012', 'CONSULTA', 1, 'S', 0, 150, 10, 0, 0, 'C')"));
        for (const Conta& c : kContas) {
            if (c.codigo != 1)
                linha(QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CONVENIO, CODIGOPLA, A_DATAFAT, A_DATA, "
                                     "A_HORA, MEDRESP, FATURA, PRINCIPAL) VALUES (%1, 100, 10, 1, '2025-03-12', "
                                     "'2025-03-12', '1899-12-30 10:00', 20, 0, '31009018')")
                          .arg(c.codigo));
            linha(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                                 "INSERT INTO CPS2 (CODIGOCPS2, CODIGOAMB, QUANTIDADE, VALOR, A_MEDICOS, A_CODMOE, DATA, "
                                 "HORA, COBRAR) VALUES (%2, '10101012', 1, 5, 20, 5, '2025-03-12', "
                                 "'1899-12-30 10:00', 'S'); I = I + 1; END END")
                      .arg(c.itens)
                      .arg(c.codigo));
        }
    }
};

// Any box means the post went another way than the one measured.
struct SemCaixas : ui::DialogPresenter {
    ui::Button message(const ui::MessageRequest& r) override
    {
        if (texto.isEmpty())
            texto = r.text;
        return ui::Button::Yes;
    }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    QString texto;
};

int itensDa(int conta)
{
    return db::scalar(*Dados->CPS2->database(), QStringLiteral("SELECT COUNT(*) FROM CPS2 WHERE CODIGOCPS2 = :C"),
                      {{"C", conta}}, Dados->CPS2->transaction())
        .toInt();
}

// Takes the post away again: the account is back at its size, its items read anew.
void desfaz(int conta, int itens)
{
    db::exec(*Dados->CPS2->database(),
             QStringLiteral("DELETE FROM CPS2 WHERE CODIGOCPS2 = :C AND CODIGOAMB <> '10101012'"), {{"C", conta}},
             Dados->CPS2->transaction());
    Dados->CPS2->transaction()->commitRetaining();
    if (itensDa(conta) != itens)
        throw std::runtime_error("the account did not come back to its size");
}

void postaItemEmContaGrande(benchmark::State& state)
{
    static AmbienteContas ambiente;
    SemCaixas caixas;
    ui::DialogPresenter* anterior = ui::Dialogs::setPresenter(&caixas);
    medida::CriaDadosSobre(ambiente);
    LigaRegrasItensConta(*Dados);
    Dados->Vendedor->open();
    Dados->Vendedor->locate("CODIGO", 7);
    Dados->xDataLancaProcDiaAmbEme = QStringLiteral("N");
    Dados->xDataLancaProcDiaAmbEme2 = QStringLiteral("N");

    std::vector<std::vector<double>> medidas(std::size(kContas));
    QString erro;
    for (auto _ : state) {
        double total = 0;
        for (int vez = 0; vez < kVezes && erro.isEmpty(); ++vez)
            for (size_t i = 0; i < std::size(kContas) && erro.isEmpty(); ++i) {
                const Conta& c = kContas[i];
                Dados->PosicionaNaChave(*Dados->CPS1, c.codigo);
                db::DataSet& itens = *Dados->CPS2;
                itens.close();
                itens.open();
                QElapsedTimer relogio;
                relogio.start();
                itens.append();
                itens.field("A_MEDICOS").setValue(20);
                itens.field("CODIGOAMB").setValue(QStringLiteral("31009018"));
                itens.post();
                const double ms = double(relogio.nsecsElapsed()) / 1e6;
                total += ms;
                medidas[i].push_back(ms);
                if (!caixas.texto.isEmpty())
                    erro = caixas.texto;
                else if (itensDa(c.codigo) != c.itens + 3)
                    erro = QStringLiteral("the item and its two companions were not all posted");
                desfaz(c.codigo, c.itens);
            }
        state.SetIterationTime(total / 1000);
    }
    DestroiDados();
    ui::Dialogs::setPresenter(anterior);
    if (!erro.isEmpty()) {
        state.SkipWithError(erro.toStdString().c_str());
        return;
    }
    std::vector<double> medianas;
    for (auto& m : medidas) {
        std::sort(m.begin(), m.end());
        medianas.push_back(m[m.size() / 2]);
    }
    std::printf("Item com dois companheiros numa conta de %d, %d e %d itens: %.2f, %.2f e %.2f ms; razão %.2f "
                "(meta: até 1,5)\n",
                kContas[0].itens, kContas[1].itens, kContas[2].itens, medianas[0], medianas[1], medianas[2],
                medianas[2] / medianas[0]);
}

BENCHMARK(postaItemEmContaGrande)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace WS_UNIDADE
}  // namespace
