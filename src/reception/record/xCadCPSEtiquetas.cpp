// The raw labels of the attendance record: each handler asks what its label needs, positions
// the shared datasets it prints and sends the layout of src/printing over the label channel.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <algorithm>

#include "core/xParametros.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/util/IniFile.h"
#include "printing/labels/xEtiquetaPorta.h"
#include "printing/labels/xEtiquetasAtendimento.h"
#include "printing/labels/xFicha_CPSMD.h"
#include "printing/labels/xFicha_CPSMD1.h"
#include "printing/xFormasDoDono.h"
#include "printing/xValorDoDataSet.h"
#include "reception/record/xCadCPS.h"
#include "reception/record/xCadCPS_p.h"
#include "reception/xDigitaBancada.h"

namespace {

// A missing dataset, a closed or empty one, an absent column and a null value all come back as a
// null QDate, so callers need a single isValid or isNull test.
QDate etqData(db::DataSet* ds, const char* coluna)
{
    if (!ds || !ds->active() || ds->isEmpty())
        return {};
    db::Field* f = ds->findField(QString::fromLatin1(coluna));
    return f && !f->isNull() ? f->asDate() : QDate();
}

// The values of the positioned datasets the layouts print.
DadosEtiquetaAtendimento etqDadosDoRegistro(const TCad_CPS& f)
{
    // Takes whatever rows the shared datasets stand on and moves none of them. A handler must
    // therefore position Paciente, and Convenio where it matters, before calling this. The bed
    // members are not filled here; the handlers that print a bed set them on the returned copy.
    TDados& d = *Dados;
    db::DataSet* c = d.CPS1;
    db::DataSet* p = d.Paciente;
    DadosEtiquetaAtendimento e;
    e.codigocps = impresso::valorDe(c, "CODIGOCPS").toInt();
    e.codigopacCps = impresso::valorDe(c, "CODIGOPAC");
    e.datafat = etqData(c, "A_DATAFAT");
    // A_HORA is looked up with findField first because field() is only asked for a column known to
    // be there; otherwise e.hora keeps its default.
    if (c->active() && !c->isEmpty() && c->findField(QStringLiteral("A_HORA")))
        e.hora = c->field(QStringLiteral("A_HORA")).asTime();
    e.matriculaCps = impresso::valorDe(c, "MATRICULA");
    e.nomeMedico = impresso::valorDe(c, "NOMEMEDICO");
    e.convenioCodigo = impresso::valorDe(c, "CONVENIO");
    e.principal = impresso::valorDe(c, "PRINCIPAL");
    // Several columns are read twice, from the attendance and from the patient's own row: A_NOME
    // goes to nomeCps here and to nome below, and SEXO, MATRICULA and CODIGOPAC are split the same
    // way. The two may differ, so the members are not interchangeable.
    e.nomeCps = impresso::valorDe(c, "A_NOME");
    e.sexoCps = impresso::valorDe(c, "SEXO");
    e.tipoCps = impresso::valorDe(c, "A_TIPO");
    e.codigopla = impresso::valorDe(c, "CODIGOPLA").toInt();
    e.guia = impresso::valorDe(c, "A_GUIA");
    e.versao = impresso::valorDe(c, "VERSAO");
    e.nome = impresso::valorDe(p, "A_NOME");
    e.codigopac = impresso::valorDe(p, "CODIGOPAC");
    e.matricula = impresso::valorDe(p, "MATRICULA");
    e.bairro = impresso::valorDe(p, "BAIRRO");
    e.cidade = impresso::valorDe(p, "CIDADE");
    e.uf = impresso::valorDe(p, "UF");
    e.cep = impresso::valorDe(p, "CEP");
    e.endereco = impresso::valorDe(p, "ENDERECO");
    e.numero = impresso::valorDe(p, "NUMERO");
    e.complemento = impresso::valorDe(p, "COMPLEMENTO");
    e.sexo = impresso::valorDe(p, "SEXO");
    e.segurado = impresso::valorDe(p, "SEGURADO");
    e.identidade = impresso::valorDe(p, "IDENTIDADE");
    e.telefone = impresso::valorDe(p, "TELEFONE");
    e.mae = impresso::valorDe(p, "MAE");
    e.cpf = impresso::valorDe(p, "A_CPF");
    e.nasc = etqData(p, "NASC");
    e.validade = etqData(p, "VALIDADE");
    e.convenioNome = impresso::valorDe(d.Convenio, "A_NOME");
    e.fromconvenio = impresso::valorDe(d.Convenio, "FROMCONVENIO").toInt();
    e.planoDescricao = impresso::valorDe(d.ConvPlano, "DESCRICAO");
    e.razaoSocial = impresso::valorDe(d.Empresas, "RAZAOSOCIAL");
    e.apelido = impresso::valorDe(d.Empresas, "APELIDO");
    e.empresaEndereco = impresso::valorDe(d.Empresas, "ENDERECO");
    e.empresaBairro = impresso::valorDe(d.Empresas, "BAIRRO");
    e.empresaCidade = impresso::valorDe(d.Empresas, "CIDADE");
    e.empresaUf = impresso::valorDe(d.Empresas, "UF");
    e.empresaTelefone = impresso::valorDe(d.Empresas, "TELEFONE");
    // The plan field of the header shows the plan's name.
    e.textoConvenio = e.convenioNome;
    // The combo pointer may still be null, in which case the label gets an empty text.
    e.textoTipoAtende = f.priv->w_TipoAtende ? f.priv->w_TipoAtende->currentText() : QString();
    return e;
}

OpcoesEtiqueta etqOpcoes()
{
    OpcoesEtiqueta o;
    o.idadeCompleta = agenda::Parametro(QStringLiteral("idadecompleta")) == QLatin1String("S");
    // The clock is read once per call, so whatever a layout derives from it within one job agrees,
    // even if the job is built across a minute or midnight.
    o.agora = QDateTime::currentDateTime();
    return o;
}

// Positions Paciente on the attendance's patient.
void etqPosicionaPaciente()
{
    // Without a CODIGOPAC there is nothing to look for, and Paciente stays on the row it had.
    const QString pac = impresso::valorDe(Dados->CPS1, "CODIGOPAC");
    if (!pac.isEmpty())
        Dados->FixaPaciente(pac);
}

// A quantity typed in a prompt: nothing when cancelled or empty; a text that is no number
// is refused with the conversion's message, as the class library did, and nothing prints.
std::optional<int> etqQuantidade(const QString& titulo, const QString& prompt, const QString& padrao)
{
    // Returns the number as typed, zero and negatives included, so the callers test for *n <= 0
    // themselves. " 12 " gives 12 and blanks give nothing; "abc" and "3000000000", which does not
    // fit an int, both fail the conversion and are refused with the untrimmed text in the message.
    const auto r = ui::Dialogs::inputQuery(titulo, prompt, padrao);
    if (!r || r->trimmed().isEmpty())
        return std::nullopt;
    bool ok = false;
    const int n = r->trimmed().toInt(&ok);
    if (!ok)
        ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' is not a valid integer value").arg(*r));
    return n;
}

// The current bed of the attendance by the bed-occupancy procedure (name, type), committed.
std::pair<QString, int> etqLeitoAtual(int codigocps)
{
    db::Database& banco = *Dados->conexoes().Fatura;
    db::Statement q(banco);
    q.setSql(QStringLiteral("SELECT OCUPLEITO2020.LEITO A_NOME, LEITOS.A_TIPO TIPOLEITO "
                            "FROM OCUPLEITO2020('today', 'S') "
                            "INNER JOIN LEITOS ON (LEITOS.LEITO = OCUPLEITO2020.CODLEITO) "
                            "WHERE OCUPLEITO2020.CODIGOCPS = :CPS ORDER BY OCUPLEITO2020.CODLEITO ASC"));
    q.param(QStringLiteral("CPS")).setValue(codigocps);
    q.execute();
    // The query is ordered by bed code and only its first row is taken, so with two beds the lower
    // code wins. With no bed the pair stays at an empty name and type 0.
    std::pair<QString, int> r;
    if (q.next())
        r = {q.value(0).toString().trimmed(), q.value(1).toInt()};
    // The values are already copied into r, so the cursor can be closed before its transaction
    // ends. The commit acts on the database's default transaction and not on this query alone.
    q.close();
    banco.defaultTransaction().commitWork();
    return r;
}

// The attendance's exams handed to the laboratory benches for the collection day, committed:
// one row per bench and report header.
std::vector<recepcao::BancadaDoLaudo> etqBancadas(const QDate& coleta)
{
    db::Database& banco = *Dados->conexoes().Fatura;
    recepcao::FaixaBancada faixa;
    faixa.atendimento = impresso::valorDe(Dados->CPS1, "CODIGOCPS").toInt();
    // The range is meant to leave nothing out but the other days: benches 0 to 10000, and the
    // single collection day from 00:00 to 23:59:59.
    faixa.bancada1 = 0;
    faixa.bancada2 = 10000;
    faixa.datainicio = coleta;
    faixa.datafim = coleta;
    faixa.horainicio = QTime(0, 0);
    faixa.horafim = QTime(23, 59, 59);
    faixa.usuario = impresso::valorDe(Dados->Vendedor, "CODIGO").toInt();
    std::vector<recepcao::BancadaDoLaudo> todas = recepcao::DigitaBancada(banco, faixa);
    // The rows are already held in the vector when the transaction is committed, so the loop below
    // no longer depends on the database.
    banco.defaultTransaction().commitWork();
    // Distinct benches of a report header, in the order the procedure gave them.
    std::vector<recepcao::BancadaDoLaudo> bancadas;
    // A repeat must match both the report header and the bench name. Rows (10, A), (10, B), (10,
    // A), (11, A) give (10, A), (10, B), (11, A): the first of each pair stays in its place, which
    // a sorted set would not keep.
    for (const recepcao::BancadaDoLaudo& b : todas) {
        const bool repetida = std::any_of(bancadas.begin(), bancadas.end(), [&](const recepcao::BancadaDoLaudo& o) {
            return o.codlaudo == b.codlaudo && o.bancadanome == b.bancadanome;
        });
        if (!repetida)
            bancadas.push_back(b);
    }
    return bancadas;
}

// The mnemonics of one bench of a report header (bench name and header bound): by the
// exam's own mnemonic, or by the bench's when SelLabBancExame is "S"; `recibo` reads them
// as the receipt lists them, in order.
QStringList etqExamesDaBancada(const recepcao::BancadaDoLaudo& b, bool recibo)
{
    const bool daBancada = agenda::Parametro(QStringLiteral("SelLabBancExame")) == QLatin1String("S");
    // The receipt reads SERVICOS.LAB whatever the parameter says; only the labels can switch to
    // the bench's own mnemonic. This text is put into the SQL as a column name, so it must stay
    // one of these two constants, while the header and the bench name are bound as parameters.
    const QString lab = daBancada && !recibo ? QStringLiteral("BANCADAEXAME.LAB") : QStringLiteral("SERVICOS.LAB");
    db::Statement q(*Dados->conexoes().Fatura);
    // One mnemonic per collection material, as the labels list them; the receipt one per exam.
    q.setSql(QStringLiteral("SELECT %1 FROM CPSLAUDO2 "
                            "INNER JOIN SERVICOS ON (SERVICOS.CODIGOSERV = CPSLAUDO2.CODIGOSERV) "
                            "INNER JOIN BANCADAEXAME ON (SERVICOS.A_CODAMB = BANCADAEXAME.CODIGOAMB) "
                            "INNER JOIN BANCADA ON (BANCADA.BANCADA_CODIGO = BANCADAEXAME.COD_BANCADA) "
                            "WHERE CPSLAUDO2.CODIGOCPS2 = :LAUDO AND (%1 IS NOT NULL) "
                            "AND BANCADA.BANCADA_DESCRICAO = :BANCADA %2")
                 .arg(lab, recibo ? QStringLiteral("GROUP BY %1 ORDER BY %1 ASC").arg(lab)
                                  : QStringLiteral("GROUP BY SERVICOS.MATCOLETA, %1").arg(lab)));
    q.param(QStringLiteral("LAUDO")).setValue(b.codlaudo);
    q.param(QStringLiteral("BANCADA")).setValue(b.bancadanome);
    q.execute();
    // Grouping by material means a mnemonic collected in two materials appears twice on a label
    // but once on the receipt. Exams without a mnemonic are filtered out by the query, so the list
    // may be empty.
    QStringList exames;
    while (q.next())
        exames << q.value(0).toString().trimmed();
    return exames;
}

}  // namespace

// The entries of "&E - Etiquetas" in the menu's order, the account side's among them.
const char* const kOrdemMenuEtiquetasCPS[] = {
    "IEtiquetadeAtendimentoPadroTREVANO1", "KEtiquetaGrande1", "LEtiquetaGrandeModeloII1",
    "HEtiquetaCdigodeBarraLaboratrio1", "N14EtiquetaCodigoBarraInternamento1", "CImpressodeEtiquetas1",
    "DImpressodeEtiquetasAMB1", "HZebraHC100Pulseira1", "LZebraHC100Pulseira1", "KBioVorstalPulseira1",
    "IEtiquetaGrandeModeloIII1", "MEtiquetaBematech1", "NEtiquetaPulseiraGC420t1",
    "OEtiquetaGT420tIdentificaodoPaciente100mmcomprimentopor40dealtura1"};

// Builds the label entries of both menus and then sorts the submenu by object name. The names
// given here must match kOrdemMenuEtiquetasCPS letter for letter, otherwise an entry falls behind
// the named ones.
void TCad_CPS::criaMenusEtiquetas()
{
    auto entrada = [this](QMenu* menu, QAction*& acao, const char* nome, const QString& texto, void (TCad_CPS::*h)()) {
        acao = menu->addAction(texto);
        acao->setObjectName(QString::fromLatin1(nome));
        // The method pointer h is captured by value because the connection outlives this call;
        // `this` as context ends the connection with the form.
        connect(acao, &QAction::triggered, this, [this, h] { (this->*h)(); });
    };
    // One label submenu: the account side's when it made it, else the record's own.
    priv->EEtiquetas1 = PopAtendimento->findChild<QMenu*>(QStringLiteral("Etiquetas1"));
    // When the submenu already exists its entries are already in it, ahead of the ones added
    // below. That is why the whole list is sorted at the end and not simply appended in order.
    if (!priv->EEtiquetas1) {
        priv->EEtiquetas1 = PopAtendimento->addMenu(QStringLiteral("&E - Etiquetas"));
        priv->EEtiquetas1->setObjectName(QStringLiteral("Etiquetas1"));
    }
    entrada(priv->EEtiquetas1, priv->IEtiquetadeAtendimentoPadroTREVANO1, "IEtiquetadeAtendimentoPadroTREVANO1",
            QStringLiteral("&A - Etiqueta de Atendimento Padrão TREVANO"), &TCad_CPS::IEtiquetadeAtendimentoPadroTREVANO1Click);
    entrada(priv->EEtiquetas1, priv->HEtiquetaCdigodeBarraLaboratrio1, "HEtiquetaCdigodeBarraLaboratrio1",
            QStringLiteral("&D - Etiqueta Código de Barra Laboratório"), &TCad_CPS::HEtiquetaCdigodeBarraLaboratrio1Click);
    entrada(priv->EEtiquetas1, priv->CImpressodeEtiquetas1, "CImpressodeEtiquetas1", QStringLiteral("&F - Impressão de Etiquetas Inter"),
            &TCad_CPS::CImpressodeEtiquetas1Click);
    entrada(priv->EEtiquetas1, priv->MEtiquetaBematech1, "MEtiquetaBematech1", QStringLiteral("M - Etiqueta Bematech"),
            &TCad_CPS::MEtiquetaBematech1Click);
    entrada(priv->EEtiquetas1, priv->OEtiquetaGT420t1, "OEtiquetaGT420tIdentificaodoPaciente100mmcomprimentopor40dealtura1",
            QStringLiteral("O - GT-420t (Paciente 100mm compr x 40mm de altura)"),
            &TCad_CPS::OEtiquetaGT420tIdentificaodoPaciente100mmcomprimentopor40dealtura1Click);
    entrada(priv->EEtiquetas1, priv->LEtiquetaGrandeModeloII1, "LEtiquetaGrandeModeloII1", QStringLiteral("&C - Etiqueta Grande Modelo II"),
            &TCad_CPS::LEtiquetaGrandeModeloII1Click);
    // Called before the sorting, so that the entries it adds to the submenu are placed with the
    // others.
    criaEntradasEtiquetasFormas();
    priv->EEtiquetas1->setDefaultAction(priv->IEtiquetadeAtendimentoPadroTREVANO1);
    // The submenu's entries in its order; entries it does not name stay after them.
    QList<QAction*> ordem;
    // The outer loop runs over the wanted order and the inner one over the menu, so a name with no
    // entry is simply passed over.
    for (const char* nome : kOrdemMenuEtiquetasCPS)
        for (QAction* a : priv->EEtiquetas1->actions())
            if (a->objectName() == QLatin1String(nome))
                ordem.append(a);
    for (QAction* a : priv->EEtiquetas1->actions())
        if (!ordem.contains(a))
            ordem.append(a);
    // removeAction only takes an action out of the menu and does not delete it, so the same
    // objects, with their connections, go back in the new order.
    for (QAction* a : ordem)
        priv->EEtiquetas1->removeAction(a);
    priv->EEtiquetas1->addActions(ordem);
    connect(priv->SpeedButton62, &QPushButton::clicked, this, [this] { SpeedButton62Click(); });
    entrada(PopupMenu2, priv->N4Etiqueta1, "N4Etiqueta1", QStringLiteral("&8 - Etiqueta"), &TCad_CPS::N4Etiqueta1Click);
    entrada(PopupMenu2, priv->N10Etiqueta2, "N10Etiqueta2", QStringLiteral("10 - &Etiqueta Simples"),
            &TCad_CPS::ImprimeEtiquetaPaciente);
    // "&8" before the account side's "&9" when it made it.
    for (QAction* a : PopupMenu2->actions())
        if (a->objectName() == QLatin1String("N9GuiadeAutorizaoparaInternao1")) {
            // "&8" was appended at the end of the menu, so it is taken out and put back in front
            // of the entry found. The loop walks a copy of the action list, which makes the change
            // harmless to it; without that entry "&8" stays where it was added.
            PopupMenu2->removeAction(priv->N4Etiqueta1);
            PopupMenu2->insertAction(a, priv->N4Etiqueta1);
            break;
        }
}

void TCad_CPS::N4Etiqueta1Click()
{
    ImprimeEtiquetaAtendimento();
}

void TCad_CPS::ImprimeEtiquetaAtendimento()
{
    if (ui::Dialogs::message(ui::Information, QStringLiteral("Deseja Imprimir etiqueta?"), {ui::Button::Yes, ui::Button::No}) !=
        ui::Button::Yes)
        return;
    // The position comes after the question, so a "No" leaves Paciente untouched, and before the
    // data are read, since etqDadosDoRegistro takes the current row.
    etqPosicionaPaciente();
    EtiquetaPorta::imprime(PortasEtiqueta::portprint2(),
                           EtiquetasAtendimento::Atendimento(etqDadosDoRegistro(*this), etqOpcoes()));
}

void TCad_CPS::ImprimeEtiquetaPaciente()
{
    if (ui::Dialogs::message(ui::Information, QStringLiteral("Deseja Imprimir etiqueta?"), {ui::Button::Yes, ui::Button::No}) !=
        ui::Button::Yes)
        return;
    etqPosicionaPaciente();
    // Only mode "1" sends the raw label; any other value goes to the form version. Paciente is
    // positioned before the split because both ways start from the same patient.
    if (PortasEtiqueta::modo() != QLatin1String("1")) {
        ImprimeEtiquetaPacienteFormulario();
        return;
    }
    EtiquetaPorta::imprime(PortasEtiqueta::portprint2(), EtiquetasAtendimento::Simples(etqDadosDoRegistro(*this)));
}

void TCad_CPS::CImpressodeEtiquetas1Click()
{
    // The bar-code variant replaces this label entirely, so the choice is made before a quantity
    // is asked.
    if (agenda::Parametro(QStringLiteral("InstRelBarcodeInter2")) == QLatin1String("S")) {
        CImpressodeEtiquetasCodigoBarra();
        return;
    }
    const auto n = etqQuantidade(QStringLiteral("ETIQUETA PARA PACIENTE INTERNADO"), QStringLiteral("Informe a quantidade..."),
                                 QStringLiteral("10"));
    if (!n || *n <= 0)
        return;
    // Convenio is positioned along with Paciente because the plan's name and FROMCONVENIO are
    // among the data read next.
    posicionaConvenioDoAtendimento();
    etqPosicionaPaciente();
    DadosEtiquetaAtendimento e = etqDadosDoRegistro(*this);
    // The bed query and the printing share one message for any failure. The prompts, the
    // positioning and the reading of the record stay outside, so their exceptions go on to the
    // caller.
    try {
        const auto [leito, tipo] = etqLeitoAtual(e.codigocps);
        e.leito = leito;
        e.tipoLeito = EtiquetasAtendimento::TipoLeito(tipo);
        // The quantity goes into the layout, which returns a single job; it is not a count of
        // sends as in the standard label.
        EtiquetaPorta::imprime(PortasEtiqueta::portprint2(), EtiquetasAtendimento::InternadoDupla(e, etqOpcoes(), *n));
    } catch (const std::exception&) {
        ui::Dialogs::message(ui::Error, QStringLiteral("Erro ao imprimir etiqueta"));
    }
}

void TCad_CPS::MEtiquetaBematech1Click()
{
    etqPosicionaPaciente();
    const auto n = etqQuantidade(QStringLiteral("Etiqueta"), QStringLiteral("Quantidade"), QStringLiteral("1"));
    if (!n || *n <= 0)
        return;
    // Here too the quantity is handed to the layout and one job is sent.
    EtiquetaPorta::imprime(PortasEtiqueta::bematech, EtiquetasAtendimento::Bematech(etqDadosDoRegistro(*this), *n));
}

void TCad_CPS::FFormulrioContinuodeFichadeAtendimento1Click()
{
    etqPosicionaPaciente();
    EtiquetaPorta::imprime(PortasEtiqueta::portprint(),
                           EtiquetasAtendimento::FichaContinua(etqDadosDoRegistro(*this), etqOpcoes()));
}

void TCad_CPS::HEtiquetaCdigodeBarraLaboratrio1Click()
{
    // This label prints the patient the record shows, positioned first (it printed whichever
    // patient another window had left in Paciente).
    etqPosicionaPaciente();
    const DadosEtiquetaAtendimento e = etqDadosDoRegistro(*this);
    db::Database& banco = *Dados->conexoes().Fatura;
    // The LEFT JOIN keeps an exam that has no bench, with an empty bench code, and gives one entry
    // per bench when its mnemonic is listed under several. Ordering by COD_BANCADA hands
    // BancadasZPL the exams of a bench side by side. The inner block ends the statement before
    // anything is sent to the printer.
    std::vector<EtiquetasAtendimento::ExameBancada> exames;
    {
        db::Statement q(banco);
        q.setSql(QStringLiteral("SELECT S.LAB AS MNM, B.COD_BANCADA FROM CPS2 C "
                                "INNER JOIN SERVICOS S ON (S.CODIGOSERV = C.CODIGOSERV) "
                                "LEFT JOIN BANCADAEXAME B ON (B.LAB = S.LAB) "
                                "WHERE C.CODIGOCPS2 = :CPS AND S.A_TIPO = 'E' ORDER BY B.COD_BANCADA"));
        q.param(QStringLiteral("CPS")).setValue(e.codigocps);
        q.execute();
        while (q.next())
            exames.push_back({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
    }
    // Each job is sent on its own, so a failure leaves the earlier ones already sent and stops the
    // rest.
    for (const QStringList& job : EtiquetasAtendimento::BancadasZPL(e, exames))
        EtiquetaPorta::imprime(PortasEtiqueta::bancadaZPL, job);
}

void TCad_CPS::IEtiquetadeAtendimentoPadroTREVANO1Click()
{
    EtiquetasAtendimento::OpcoesEtiquetaPadrao p;
    if (agenda::Parametro(QStringLiteral("DataEtiqueta")) == QLatin1String("S"))
        p.sufixoData = QStringLiteral(" Data Imp.: ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yy"));
    // Tested second on purpose of precedence: with both parameters at "S" the typed date and time
    // replace the suffix set above. The text is used as it comes from the prompt, without being
    // checked as a date.
    if (agenda::Parametro(QStringLiteral("DataHoraEtiqueta")) == QLatin1String("S"))
        p.sufixoData = QStringLiteral(" Imp.: ") +
                       ui::Dialogs::inputBox(QStringLiteral("Data Etiqueta"), QStringLiteral("Data/Hora"),
                                             QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yy hh:mm")));
    const auto n = etqQuantidade(QStringLiteral("Informe a quantidade..."),
                                 QStringLiteral("Quant. de Etiqueta p/ Paciente \rReferência COD: 001105823\r"
                                                "Quant. de Etiqueta: 1500 Metragem: 34,5\rEcolabel 1 Carreira"),
                                 QStringLiteral("1"));
    if (!n || *n <= 0)
        return;
    etqPosicionaPaciente();
    p.zebraInterna = agenda::Parametro(QStringLiteral("EtiqZebraInterna")) == QLatin1String("S");
    p.semCodigoBarras = agenda::Parametro(QStringLiteral("NãoExibirCodBarraEtiquetaPadrao")) == QLatin1String("S");
    DadosEtiquetaAtendimento e = etqDadosDoRegistro(*this);
    // Only this variant needs a bed. It comes from the attendance's A_LEITO column and not from
    // the occupancy procedure used for the inpatient labels; an empty column or an unknown bed
    // leaves e.leito as it was.
    if (p.zebraInterna) {
        // The bed named by the attendance's bed column.
        const QString leito = impresso::valorDe(Dados->CPS1, "A_LEITO");
        if (!leito.isEmpty()) {
            db::Statement q(*Dados->conexoes().Fatura);
            q.setSql(QStringLiteral("SELECT A_NOME FROM LEITOS WHERE LEITO = :LEITO"));
            q.param(QStringLiteral("LEITO")).setValue(leito.toInt());
            q.execute();
            if (q.next())
                e.leito = q.value(0).toString().trimmed();
        }
    }
    // The lines are built once and the same job is sent *n times, so all copies are identical, the
    // printed time included.
    const QStringList linhas = EtiquetasAtendimento::Padrao(e, etqOpcoes(), p);
    const QString porta = PortasEtiqueta::portprint2(QStringLiteral("LPT1"));
    for (int i = 0; i < *n; ++i) {
        try {
            EtiquetaPorta::imprime(porta, linhas);
        } catch (const std::exception&) {
            // A failure ends the run in both cases: with 5 copies asked and the third failing, two
            // have been sent and the last two are not tried. The internal Zebra variant reports it
            // here, once; the others rethrow the original exception for the caller to handle.
            if (!p.zebraInterna)
                throw;
            ui::Dialogs::message(ui::Error, QStringLiteral("Ocorreu um erro ao imprimir a etiqueta"), {ui::Button::Ok},
                                 ui::Button::None, QStringLiteral("Erro de impressão"));
            return;
        }
    }
}

void TCad_CPS::OEtiquetaGT420tIdentificaodoPaciente100mmcomprimentopor40dealtura1Click()
{
    const QString porta = PortasEtiqueta::gt420t();
    etqPosicionaPaciente();
    EtiquetaPorta::imprime(porta, EtiquetasAtendimento::GT420t(etqDadosDoRegistro(*this)));
}

void TCad_CPS::LEtiquetaGrandeModeloII1Click()
{
    // The two forms are kept differently: the first is obtained through FormasDoDono for this
    // window, the second is created on first use and held in priv, so later clicks show the same
    // object.
    if (agenda::Parametro(QStringLiteral("InstFicha_CPSMD1")) == QLatin1String("S")) {
        FormasDoDono::De(*this).forma<TFicha_CPSMD1>(*Dados).Visualiza();
        return;
    }
    if (!priv->FichaCPSMD)
        priv->FichaCPSMD = std::make_shared<TFicha_CPSMD>(*Dados);
    priv->FichaCPSMD->Visualiza();
}

// The parameter picks one of three outputs: "S" prints a receipt of all benches, "LAB" a single
// label, and any other value one label per bench. Paciente is positioned first because all three
// use the same data.
void TCad_CPS::SpeedButton62Click()
{
    const QString modo = agenda::Parametro(QStringLiteral("ImpComprovanteLABMatricial"));
    etqPosicionaPaciente();
    const DadosEtiquetaAtendimento e = etqDadosDoRegistro(*this);
    if (modo == QLatin1String("S")) {
        std::vector<QStringList> exames;
        // The receipt takes the attendance's A_DATAFAT as the collection day and asks nothing.
        // Each bench adds its own list, and all of them go out in one job.
        for (const recepcao::BancadaDoLaudo& b : etqBancadas(e.datafat))
            exames.push_back(etqExamesDaBancada(b, true));
        EtiquetaPorta::imprime(PortasEtiqueta::portprint(), EtiquetasAtendimento::ComprovanteLab(e, exames));
        return;
    }
    const QString digitada = ui::Dialogs::inputBox(QStringLiteral("Etiqueta Código de Barra"), QStringLiteral("Data"),
                                                   e.datafat.toString(QStringLiteral("dd/MM/yyyy")));
    // The text must match the format and be a real day, so "31/02" of any year is refused. The day
    // typed here, not A_DATAFAT, selects the benches further down.
    const QDate coleta = QDate::fromString(digitada.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!coleta.isValid())
        ui::Dialogs::refuse(ui::Error, QStringLiteral("'%1' is not a valid date").arg(digitada));
    // One options object serves all the labels below. Its coluna, and later its exames, must be
    // set again before each layout call, or a label would inherit the previous one's.
    EtiquetasAtendimento::OpcoesEtiquetaLab l;
    l.esquerda = PortasEtiqueta::esquerda();
    l.coleta = coleta;
    // Tied to the parameter etqExamesDaBancada reads: nip is off exactly when the labels use the
    // bench's own mnemonic.
    l.nip = agenda::Parametro(QStringLiteral("SelLabBancExame")) != QLatin1String("S");
    const QString porta = PortasEtiqueta::tlp2844();
    if (modo == QLatin1String("LAB")) {
        // This way returns before the benches are asked for, so exames is still empty and the
        // bench procedure is not run.
        l.coluna = 'F';
        EtiquetaPorta::imprime(porta, EtiquetasAtendimento::Laboratorio(e, l));
        ui::Dialogs::message(ui::Information, QStringLiteral("Fim de impressao de etiqueta"));
        return;
    }
    // The question appears only when the parameter is "S". This extra label is sent before the
    // bench labels, also with no exams in it.
    if (agenda::Parametro(QStringLiteral("ImprimiEtiquetaLabPaciente")) == QLatin1String("S") &&
        ui::Dialogs::message(ui::Confirmation, QStringLiteral("Imprimir Etiqueta para colocar na ficha do paciente."),
                             {ui::Button::Yes, ui::Button::No}) == ui::Button::Yes) {
        l.coluna = 'P';
        EtiquetaPorta::imprime(porta, EtiquetasAtendimento::Laboratorio(e, l));
    }
    // Replaces the 'P' that the patient's label may have left, before the first bench is printed.
    l.coluna = EtiquetasAtendimento::ColunaBancada(agenda::Parametro(QStringLiteral("EtiqLabVertical")),
                                                   agenda::Parametro(QStringLiteral("ModeloEtqCPSladocb")));
    for (const recepcao::BancadaDoLaudo& b : etqBancadas(coleta)) {
        // Mnemonics GLI and URE become "GLI URE". A bench with none is skipped, and so is a job
        // the layout returns empty, so no blank label is sent.
        l.exames = etqExamesDaBancada(b, false).join(QLatin1Char(' '));
        if (l.exames.isEmpty())
            continue;
        const QStringList job = EtiquetasAtendimento::Laboratorio(e, l);
        if (!job.isEmpty())
            EtiquetaPorta::imprime(porta, job);
    }
}
