// The windows a user waits for, each opened as the main window opens it (its menu entry or
// desk shortcut, through the hooks the program's installers assign) on a new installation
// with one inpatient: from the click until the window has painted, then destroyed for the
// next round, so that every round is a first opening. A user notices a second; the goal is
// under 1 s for each window, and for the two that open in a few milliseconds, "Relatório
// de Alta" (13-23 ms on the optimised build at load 55) and the attendance sheet's
// preview (33-102 ms), about three times their figure, 75 ms and 300 ms (the report 250 ms
// through a server), so that a change that makes them ten times slower shows.
//   - "Cadastro de Convênios", "Relatório de Alta", "Prescrição", the nursing chart
//     ("Evolução do Paciente"), "Pedido de Produtos", the appointment book and the
//     attendance record ("Comprovante de Prestação de Serviço  (CPS)");
//   - the physician's desk ("Prontuário Médico"), "Cadastro de Pacientes" and the bed
//     board ("Ocupação de Leitos"), from their menu entries;
//   - the attendance sheet's preview: the physician's desk, "Ficha de Atendimento" ->
//     "1 - Ficha do Atendimento (Tela)", until the preview has painted;
//   - the attendance record opened on a patient with 300 attendances (goal 500 ms: the
//     receptionist opens it on every returning patient);
//   - the appointment book's free slots of one specialty over the next 7 days for 40
//     professionals (goal 1 s: the question a caller waits on the phone for).
// A benchmark that met a message box, or whose window did not open, gives no figure.
// `janelas_bench --frias` measures each window's first opening in a process of its own
// beside the later ones (AberturasFrias.h).
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QSignalBlocker>
#include <QTabWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

#include "consultation/desk/xCad_CPSMed.h"
#include "data/xDados.h"
#include "inpatient/nursing/chart/xCadEnfermagem.h"
#include "inpatient/prescription/sheet/xCad_NotaMed.h"
#include "janelas/AberturasFrias.h"
#include "janelas/ProgramaMedido.h"
#include "medida/BancoMedida.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/ui/DBGrid.h"
#include "reception/record/xRegistroAtendimento.h"
#include "reception/record/xRegistroAtendimentoTeste.h"
#include "reception/agenda/xRegMarcacao.h"
#include "workstation/xPrincipal.h"

namespace {

constexpr int kInternado = 1000;        // the inpatient's attendance
constexpr int kPacienteAntigo = 2;      // the patient with 300 attendances, a visit in each
constexpr int kAtendimentosAntigos = 300;
constexpr int kProfissionais = 40;
const char* const kEspecialidade = "01";

void preenche(db::Database& d)
{
    const auto sql = [&](const QString& texto) { db::exec(d, texto); };
    sql(QStringLiteral("INSERT INTO USUARIOS (CODIGO, A_NOME, ATIVO, SENHA, MEDICO) VALUES (1, 'ADMINISTRADOR', 'S', "
                       "'abc', 5)"));
    // Later accounts draw their codes after the master's, as the first administrator's
    // set-up leaves the generator.
    sql(QStringLiteral("ALTER SEQUENCE GEN_USUARIO RESTART WITH 1"));
    sql(QStringLiteral("INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL) VALUES (1, 'HOSPITAL')"));
    sql(QStringLiteral("INSERT INTO CONVENIO (CONVENIO, A_NOME, FROMCONVENIO) VALUES (1, 'PLANO', 9)"));
    sql(QStringLiteral("INSERT INTO ESPECIALIDADE (CODESP, NOME) VALUES ('%1', 'CLINICA')").arg(kEspecialidade));
    sql(QStringLiteral("INSERT INTO GRUPOMED (A_GRUPOM, A_NOMEGRUPO) VALUES (1, 'CLINICA')"));
    sql(QStringLiteral("INSERT INTO CID (CID10, DESCR) VALUES ('J18', 'PNEUMONIA')"));
    sql(QStringLiteral("INSERT INTO ALAS (A_ALA, A_NOME) VALUES (1, 'CLINICA')"));
    sql(QStringLiteral("INSERT INTO LEITOS (LEITO, A_NOME, A_GRUPO, A_ATIVO) VALUES (1, 'L1', 1, 'S')"));
    // The professionals of the specialty, the user's among them, each with 20 slots a day
    // over 60 days from today, a third of them booked.
    sql(QStringLiteral("EXECUTE BLOCK AS DECLARE P INTEGER = 1; DECLARE D INTEGER; DECLARE H INTEGER; "
                       "DECLARE N INTEGER = 1; BEGIN WHILE (P <= %1) DO BEGIN "
                       "INSERT INTO MEDICOS (A_MEDICOS, A_NOME, ATIVO, AMB, ESPECIAL, A_CREMEB, A_GRUPOM) VALUES "
                       "(:P + 4, 'PROFISSIONAL ' || :P, 'S', 'S', '%2', :P, 1); D = 0; "
                       "WHILE (D < 60) DO BEGIN H = 0; WHILE (H < 20) DO BEGIN "
                       "INSERT INTO MARCACAO (NUMERO, A_MEDICOS, DATA, HORA, STATUS, PACIENTE) VALUES (:N, :P + 4, "
                       "DATEADD(:D DAY TO CURRENT_DATE), DATEADD(:H * 20 MINUTE TO TIME '07:00'), 1, "
                       "IIF(MOD(:N, 3) = 0, 'PACIENTE ' || :N, NULL)); N = N + 1; H = H + 1; END D = D + 1; END "
                       "P = P + 1; END END")
            .arg(kProfissionais)
            .arg(QString::fromLatin1(kEspecialidade)));
    sql(QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME, SEXO, NASC, MAE, CONVENIO) VALUES (1, 'PACIENTE "
                       "INTERNADO', 'F', '1970-01-01', 'MAE', 1)"));
    sql(QStringLiteral("INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CODIGOPLA, CONVENIO, MEDRESP, A_LEITO, A_DATAFAT, A_DATA, "
                       "CODIGO, A_CODIGO1, FATURA, ESPECIALIDADE, A_CID, ATENDIMENTO, ANTECEDENTE, EXAME, RESULTADO, "
                       "TRATAMENTO) VALUES (%1, 1, 3, 1, 5, 1, CURRENT_DATE - 3, CURRENT_DATE - 3, 1, 1, 0, '%2', "
                       "'J18', 'Tosse e febre há três dias.', 'Hipertensa.', 'Estertores em base direita.', "
                       "'Radiografia com consolidação.', 'Antibiótico venoso.')")
            .arg(kInternado)
            .arg(QString::fromLatin1(kEspecialidade)));
    sql(QStringLiteral("INSERT INTO INTER4 (CODIGOINT, LEITO, DATA, HORA) VALUES (%1, 1, CURRENT_DATE - 3, "
                       "'1899-12-30 10:00')")
            .arg(kInternado));
    sql(QStringLiteral("INSERT INTO PACIENTE (CODIGOPAC, A_NOME, SEXO, NASC, MAE, CONVENIO) VALUES (%1, 'PACIENTE "
                       "ANTIGO', 'M', '1950-01-01', 'MAE', 1)")
            .arg(kPacienteAntigo));
    sql(QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
                       "INSERT INTO CPS1 (CODIGOCPS, CODIGOPAC, CODIGOPLA, CONVENIO, MEDRESP, A_DATAFAT, A_DATA, CODIGO, "
                       "A_CODIGO1, FATURA, ESPECIALIDADE) VALUES (:I, %2, 1, 1, 5, DATEADD(-:I * 7 DAY TO CURRENT_DATE), "
                       "DATEADD(-:I * 7 DAY TO CURRENT_DATE), 1, 1, 0, '%3'); "
                       "INSERT INTO CPS2 (CODIGOCPS2, CODIGOAMB, QUANTIDADE, A_MEDICOS, A_CODMOE, DATA, HORA) VALUES "
                       "(:I, '10101012', 1, 5, 1, CURRENT_TIMESTAMP, CURRENT_TIMESTAMP); I = I + 1; END END")
            .arg(kAtendimentosAntigos)
            .arg(kPacienteAntigo)
            .arg(QString::fromLatin1(kEspecialidade)));
    sql(QStringLiteral("ALTER SEQUENCE GEN_CPS1 RESTART WITH %1").arg(kInternado + 1));
}

TPrincipal& principal()
{
    medida::IniciaProgramaMedido(preenche);
    return *Principal;
}

// The attendance the side panel works on, as a list's row makes it.
void escolhe(int codigocps)
{
    TPrincipal::EscolhaAtendimento e;
    e.codigocps = codigocps;
    e.codigopac = db::scalar(*Dados->conexoes().Fatura, QStringLiteral("SELECT CODIGOPAC FROM CPS1 WHERE CODIGOCPS = :C"),
                             {{QStringLiteral("C"), codigocps}})
                      .toLongLong();
    e.nome = db::scalar(*Dados->conexoes().Fatura, QStringLiteral("SELECT A_NOME FROM PACIENTE WHERE CODIGOPAC = :P"),
                        {{QStringLiteral("P"), e.codigopac}})
                 .toString();
    Principal->EscolheAtendimento(e);
}

// Every window of the area destroyed, the kept ones with them, and the shortcuts painted
// as they are before any desk opened.
void fechaJanelas()
{
    TPrincipal& p = *Principal;
    // The forms hear the area's activations until their windows are gone.
    const QSignalBlocker silencio(p.AreaMDI);
    RegistroAtendimento::Destroi();
    TCad_CPSMed::Destroi();
    TCad_NotaMed::Destroi();
    TCad_Enfermagem::Destroi();
    TRegMarcacao::Destroi();
    qDeleteAll(p.AreaMDI->subWindowList());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    medida::Pinta();
    p.MarcaAtalhosExistentes(p.pacienteatual);
}

// The desks a working user keeps open beside the one measured.
void abreOutras(QAction* medida)
{
    TPrincipal& p = *Principal;
    for (QAction* a : {p.Opcao10, p.OpcaoCadCPS, p.OpcaoRegMarcacao, p.Opcao114, p.Opcao11})
        if (a != medida)
            a->trigger();
    medida::Pinta();
    medida::CaixasMostradas();
}

QString titulos()
{
    QStringList t;
    for (QMdiSubWindow* j : Principal->AreaMDI->subWindowList())
        t << (j->widget() ? j->widget()->windowTitle() : j->windowTitle());
    return t.join(QStringLiteral(", "));
}

// Runs `abre` per round, timed until the window has painted; `aberta` says whether the
// window the benchmark names is on screen.
void medeAbertura(benchmark::State& state, const char* nome, double metaMs, int atendimento,
                  const std::function<void()>& abre, const std::function<bool()>& aberta,
                  const std::function<void()>& prepara = {})
{
    principal();
    escolhe(atendimento);
    fechaJanelas();
    medida::CaixasMostradas();
    double ms = 0, primeira = -1;
    medida::Caminhada caminhada;
    for (auto _ : state) {
        if (prepara)
            prepara();
        medida::CaixasMostradas();
        const auto inicio = std::chrono::steady_clock::now();
        abre();
        medida::Pinta();
        // Every control of the window drawn once, as the screen shows it.
        Principal->repaint();
        ms = medida::MsDesde(inicio);
        if (primeira < 0) {
            primeira = ms;
            caminhada = medida::Caminha();
        }
        state.SetIterationTime(ms / 1000);
        const QStringList caixas = medida::CaixasMostradas();
        if (!caixas.isEmpty()) {
            state.SkipWithError(QString("a message box stood in the opening: " + caixas.join(" | ")).toStdString().c_str());
            break;
        }
        if (!aberta()) {
            state.SkipWithError(QString("the window did not open; open: " + titulos()).toStdString().c_str());
            break;
        }
        state.PauseTiming();
        state.SetLabel(titulos().toStdString());
        fechaJanelas();
        state.ResumeTiming();
    }
    std::printf("%s: %.0f ms, a primeira %.0f ms (meta: abaixo de %.0f ms)\n", nome, ms, primeira, metaMs);
    medida::RelataAbertura(nome, primeira, ms, metaMs, caminhada);
}

bool mostra(const QString& titulo)
{
    for (QMdiSubWindow* j : Principal->AreaMDI->subWindowList())
        if (j->isVisible() && j->widget() && j->widget()->windowTitle() == titulo)
            return true;
    return false;
}

void cadastroDeConvenios(benchmark::State& state)
{
    medeAbertura(state, "Cadastro de Convênios", 1000, kInternado, [] { Principal->Opcao03->trigger(); },
                 [] { return mostra(QStringLiteral("Cadastro de Convênios")); });
}
BENCHMARK(cadastroDeConvenios)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void relatorioDeAlta(benchmark::State& state)
{
    // Through a server its reads wait on the loopback: 50-110 ms at load 28-36.
    const double meta = medida::BancoMedida::servidor().isEmpty() ? 75 : 250;
    medeAbertura(state, "Relatório de Alta", meta, kInternado, [] { Principal->Opcao14->trigger(); },
                 [] { return mostra(QStringLiteral("Relatório de Alta")); });
}
BENCHMARK(relatorioDeAlta)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// These three also with the other desks open (the physician's desk, the record, the
// appointment book and the other inpatient desk), as a working user has them.
void prescricao(benchmark::State& state, bool comOutras)
{
    medeAbertura(state, comOutras ? "Prescrição, com as outras mesas abertas" : "Prescrição", 1000, kInternado,
                 [] { Principal->Opcao11->trigger(); }, [] { return TCad_NotaMed::Instancia() != nullptr; },
                 [comOutras] {
                     if (comOutras)
                         abreOutras(Principal->Opcao11);
                 });
}
BENCHMARK_CAPTURE(prescricao, so, false)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(prescricao, comOutras, true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void cartaDeEnfermagem(benchmark::State& state, bool comOutras)
{
    medeAbertura(state, comOutras ? "Evolução do Paciente, com as outras mesas abertas" : "Evolução do Paciente",
                 1000, kInternado, [] { Principal->Opcao114->trigger(); },
                 [] { return TCad_Enfermagem::Instancia() != nullptr; }, [comOutras] {
                     if (comOutras)
                         abreOutras(Principal->Opcao114);
                 });
}
BENCHMARK_CAPTURE(cartaDeEnfermagem, so, false)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(cartaDeEnfermagem, comOutras, true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void pedidoDeProdutos(benchmark::State& state, bool comOutras)
{
    medeAbertura(state, comOutras ? "Pedido de Produtos, com as outras mesas abertas" : "Pedido de Produtos", 1000,
                 kInternado, [] { Principal->OpcaoPedidoProdutos->trigger(); },
                 [] { return mostra(QStringLiteral("Pedido de Produtos")); }, [comOutras] {
                     if (comOutras)
                         abreOutras(nullptr);
                 });
}
BENCHMARK_CAPTURE(pedidoDeProdutos, so, false)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK_CAPTURE(pedidoDeProdutos, comOutras, true)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void agenda(benchmark::State& state)
{
    medeAbertura(state, "Agendamento de Consulta/Exames", 1000, kInternado,
                 [] { Principal->OpcaoRegMarcacao->trigger(); }, [] { return TRegMarcacao::Instancia() != nullptr; });
}
BENCHMARK(agenda)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void atendimento(benchmark::State& state)
{
    medeAbertura(state, "Comprovante de Prestação de Serviço  (CPS)", 1000, kInternado,
                 [] { Principal->OpcaoCadCPS->trigger(); },
                 [] { return mostra(QStringLiteral("Comprovante de Prestação de Serviço  (CPS)")); });
}
BENCHMARK(atendimento)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The desks and lists a user opens first from the menu: the physician's desk, the patient
// registry and the bed board. A window of the area or a modal form the entry opens.
bool abriuJanelaOuFormulario()
{
    return !titulos().isEmpty() || !medida::FormulariosMostrados().isEmpty();
}

void prontuarioMedico(benchmark::State& state)
{
    medeAbertura(state, "Prontuário Médico", 1000, kInternado, [] { Principal->Opcao10->trigger(); },
                 [] { return TCad_CPSMed::Instancia() != nullptr; });
}
BENCHMARK(prontuarioMedico)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void cadastroDePacientes(benchmark::State& state)
{
    medeAbertura(state, "Cadastro de Pacientes", 1000, kInternado, [] { Principal->OpcaoCadPacientes->trigger(); },
                 abriuJanelaOuFormulario, [] { medida::FormulariosMostrados(); });
}
BENCHMARK(cadastroDePacientes)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void ocupacaoDeLeitos(benchmark::State& state)
{
    medeAbertura(state, "Ocupação de Leitos", 1000, kInternado, [] { Principal->OpcaoOcupLeitos->trigger(); },
                 abriuJanelaOuFormulario, [] { medida::FormulariosMostrados(); });
}
BENCHMARK(ocupacaoDeLeitos)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// The record opened and its page "Todos CPS", the patient's attendances, shown.
void atendimentoDePacienteAntigo(benchmark::State& state)
{
    medeAbertura(
        state, "Comprovante de Prestação de Serviço  (CPS) e \"Todos CPS\", 300 atendimentos", 500,
        kAtendimentosAntigos,
        [] {
            Principal->OpcaoCadCPS->trigger();
            RegistroAtendimento& registro = *RegistroAtendimento::Aberto();
            registro.PageControl1->setCurrentWidget(RegistroAtendimentoTeste(registro).TodosCPS);
            medida::Pinta();
        },
        [] {
            const RegistroAtendimento& registro = *RegistroAtendimento::Aberto();
            return registro.Procedimentos->active() && registro.Procedimentos->recordCount() == kAtendimentosAntigos;
        },
        // The record stands on the patient's attendance, as after its search.
        [] { Dados->PosicionaNaChave(*Dados->CPS1, kAtendimentosAntigos); });
}
BENCHMARK(atendimentoDePacienteAntigo)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

void previaDaFicha(benchmark::State& state)
{
    int previas = 0;
    medeAbertura(
        state, "Ficha do Atendimento (Tela)", 300, kInternado,
        [&] {
            TCad_CPSMed::Instancia()->FichadoAtendimento1()->trigger();
            previas += medida::FormulariosMostrados().size();
        },
        [&] { return previas > 0; },
        [] {
            // The physician's desk is open before the click on its menu.
            Principal->SpeedButton4Click();
            medida::Pinta();
            medida::FormulariosMostrados();
        });
    state.counters["previas"] = previas;
}
BENCHMARK(previaDaFicha)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

// Every entry of the main window's menus ("Profissionais", its "Fichas", and "Outros"), each
// opened once after the other in one session, as a user goes through them on the first
// day: the first round is each window's first opening in the session, the second the
// same window again, whether it opens in the main window's area, as a modal form or as a
// window of its own. An entry that answers with a message box (a right refused, a patient
// asked for) is named with the box instead of a figure; one that opens nothing is left out.
QList<QAction*> entradasDoMenu()
{
    QList<QAction*> entradas;
    std::function<void(QMenu*)> junta = [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            if (a->menu())
                junta(a->menu());
            // The bar's own switch changes the window, not a window it opens.
            else if (!a->isSeparator() && a->isVisible() && !a->isCheckable())
                entradas << a;
        }
    };
    for (QAction* a : Principal->menuBar()->actions())
        if (a->menu())
            junta(a->menu());
    return entradas;
}

// The windows shown beside the main window, outside its area.
QList<QWidget*> janelasProprias()
{
    QList<QWidget*> janelas;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != Principal && w->isVisible() && w->isWindow() && !qobject_cast<QMenu*>(w))
            janelas << w;
    return janelas;
}

QString legenda(const QAction* a)
{
    QString texto = a->text();
    return texto.remove(u'&');
}

void cadaEntradaDoMenu(benchmark::State& state)
{
    principal();
    escolhe(kInternado);
    fechaJanelas();
    const QList<QAction*> entradas = entradasDoMenu();
    QHash<QAction*, double> primeira, ultima;
    QHash<QAction*, QString> recusas;
    QHash<QAction*, medida::Caminhada> caminhadas;
    QSet<QAction*> abriram;
    for (auto _ : state) {
        double total = 0;
        for (QAction* a : entradas) {
            if (!a->isEnabled())
                continue;
            medida::CaixasMostradas();
            medida::FormulariosMostrados();
            const QList<QWidget*> antes = janelasProprias();
            const auto inicio = std::chrono::steady_clock::now();
            a->trigger();
            medida::Pinta();
            Principal->repaint();
            QList<QWidget*> novas;
            for (QWidget* j : janelasProprias())
                if (!antes.contains(j)) {
                    j->repaint();
                    novas << j;
                }
            const double ms = medida::MsDesde(inicio);
            total += ms;
            if (!caminhadas.contains(a))
                caminhadas.insert(a, medida::Caminha());
            // A window of its own (a filter, a notice) is closed as its user closes it.
            for (QWidget* j : novas)
                j->close();
            const QStringList caixas = medida::CaixasMostradas();
            const bool abriu =
                !titulos().isEmpty() || !novas.isEmpty() || !medida::FormulariosMostrados().isEmpty();
            if (!caixas.isEmpty())
                recusas.insert(a, caixas.join(QStringLiteral(" | ")));
            else if (abriu) {
                abriram.insert(a);
                if (!primeira.contains(a))
                    primeira.insert(a, ms);
                ultima.insert(a, ms);
            }
            fechaJanelas();
        }
        state.SetIterationTime(total / 1000);
    }
    double pior = 0;
    for (QAction* a : entradas) {
        const QByteArray nome = (QStringLiteral("menu: ") + legenda(a)).toUtf8();
        if (recusas.contains(a)) {
            std::printf("%s: %s\n", nome.constData(), qPrintable(recusas.value(a)));
            medida::RelataRecusa(nome.constData(), recusas.value(a));
            continue;
        }
        if (!abriram.contains(a)) {
            std::printf("%s: nada aberto\n", nome.constData());
            continue;
        }
        pior = std::max(pior, primeira.value(a));
        std::printf("%s: %.0f ms, a primeira %.0f ms (meta: abaixo de 1000 ms)\n", nome.constData(), ultima.value(a),
                    primeira.value(a));
        medida::RelataAbertura(nome.constData(), primeira.value(a), ultima.value(a), 1000, caminhadas.value(a));
    }
    state.counters["entradas"] = abriram.size();
    state.counters["pior_ms"] = pior;
    if (abriram.isEmpty())
        state.SkipWithError("no menu entry opened a window");
}
BENCHMARK(cadaEntradaDoMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

void semanaDaEspecialidade(benchmark::State& state)
{
    principal();
    escolhe(kInternado);
    fechaJanelas();
    Principal->OpcaoRegMarcacao->trigger();
    TRegMarcacao& f = *TRegMarcacao::Instancia();
    f.TabSheet2Show();
    f.x_Especialidade->setCurrentIndex(f.x_Especialidade->findData(QString::fromLatin1(kEspecialidade)));
    f.w_Intervalo->setCurrentIndex(2);   // "Próximos 7 dias"
    f.w_IntervaloChange();
    medida::CaixasMostradas();
    double ms = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        f.SpeedButton4Click();
        f.DBCtrlGrid3->grab();
        ms = medida::MsDesde(inicio);
        state.SetIterationTime(ms / 1000);
    }
    const int linhas = f.Esp_S->recordCount();
    state.counters["linhas"] = linhas;
    if (linhas < kProfissionais * 7)
        state.SkipWithError("the week's free slots did not load");
    if (const QStringList caixas = medida::CaixasMostradas(); !caixas.isEmpty())
        state.SkipWithError(QString("a message box stood in the search: " + caixas.join(" | ")).toStdString().c_str());
    std::printf("Vagas da especialidade, 7 dias, %d profissionais: %.0f ms (meta: abaixo de 1000 ms)\n", kProfissionais,
                ms);
    fechaJanelas();
}
BENCHMARK(semanaDaEspecialidade)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

int main(int argc, char** argv)
{
    if (int resultado = 0; medida::RodaFrias(argc, argv, resultado))
        return resultado;
    return medida::RodaMedidas(argc, argv, [] { medida::EncerraProgramaMedido(); });
}
