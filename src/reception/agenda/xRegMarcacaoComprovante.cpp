// The appointment receipt of the book ("Imprimir Etiqueta de Comprovação de Marcação"):
// the standard and the business unit's text receipts written to the label port or a file
// of the installation, and the flags of the appointment that say who asked for it and
// that it went out.
#include "reception/agenda/xRegMarcacaoComprovante.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextDocument>
#include <QToolButton>

#include "core/globalpac.h"
#include "core/xRotinasTexto.h"
#include "data/agenda/xAgendaComum.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/devices/DeviceError.h"
#include "platform/devices/ImpressoraEtiqueta.h"
#include "platform/report/Label.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/util/IniFile.h"
#include "platform/util/Windows1252.h"
#include "reception/agenda/xRegMarcacao.h"
#include "reception/agenda/xPacMarcacao.h"
#include "reception/agenda/xRelComprovanteMarcacao.h"

namespace {
namespace WS_UNIDADE {

// Turns the current appointment into a list of text lines and sends them to a port, a file, a
// report or a form. SpeedButton16Click drives it: it notes the user, refuses rows that cannot be
// printed, works out the arrival text and picks the output from parameters and ini settings. The
// two Comprovante methods only compose lines from the shared datasets of Dados, so FixaPaciente
// has to run for the row's patient before them. EscreveComprovante delivers the lines, and its
// result tells the caller whether a file now waits to be printed. IMPRESSO is written before the
// checks, IMPRESSOETIQUETA only after an output.
const char* const kDias[] = {"DOMINGO", "SEGUNDA", "TERCA", "QUARTA", "QUINTA", "SEXTA", "SABADO"};

// A value as the receipt prints it: no control character of the printer's language.
QString limpo(const QString& v)
{
    return devices::PortaEtiqueta::limpaValor(v, devices::LinguagemEtiqueta::Texto);
}

QString campoDe(db::DataSet& d, const char* campo)
{
    // A column the dataset does not carry gives an empty text, so the receipt loses one value and
    // is still composed.
    const db::Field* f = d.findField(QString::fromLatin1(campo));
    return f ? limpo(f->asString()) : QString();
}

QString nomeDoUsuario(TDados& d, const QVariant& codigo)
{
    return limpo(agenda::Valor(d, QStringLiteral("SELECT A_NOME FROM USUARIOS WHERE CODIGO = :CODIGO"),
                               {{QStringLiteral("CODIGO"), codigo}})
                     .toString());
}

// The booking user: the last one to change the row, else the one who booked it.
QString agendadoPor(TDados& d, db::DataSet& m)
{
    // USER2 null or 0 means no later change, and then the row's own CODIGO is looked up. In
    // MARCACAO that column holds a user code, not the number of the appointment.
    const QVariant user2 = m.field(QStringLiteral("USER2")).value();
    return nomeDoUsuario(d, user2.isNull() || user2.toInt() == 0 ? m.field(QStringLiteral("CODIGO")).value() : user2);
}

QString telefoneFormatado(const QString& digitos)
{
    // Padding and cutting to exactly 11 characters keeps the three slices in range whatever the
    // length: "71988887777" splits into "71", "98888" and "7777". An empty phone prints the
    // brackets and the dash around blanks.
    QString t = digitos.leftJustified(11, QLatin1Char(' '), true);
    return QStringLiteral("(") + t.left(2) + QStringLiteral(") ") + t.mid(2, 5) + QStringLiteral("-") + t.mid(7, 4);
}

bool eLPT(const QString& porta)
{
    // The anchors demand the whole name: " lpt1 " counts as a port after trimming, while
    // "LPT1.txt" does not and is handled as a file.
    static const QRegularExpression lpt(QStringLiteral("^LPT[0-9]+$"), QRegularExpression::CaseInsensitiveOption);
    return lpt.match(porta.trimmed()).hasMatch();
}

// A port name that is not a printer port is a file of the installation (beside user.ini).
QString arquivoDaPorta(const QString& porta)
{
    // Without IniUser there is no folder to start from, so the name is used as given, as an
    // absolute path is. Otherwise "saida.txt" lands in the folder that holds the user's ini file.
    // Writing and reading back both resolve the name here, so they meet at the same file.
    if (QFileInfo(porta).isAbsolute() || !IniUser)
        return porta;
    return QDir(QFileInfo(IniUser->path()).absolutePath()).filePath(porta);
}

}  // namespace WS_UNIDADE
}  // namespace

QString TelefoneComprovante(const QString& digitos)
{
    return WS_UNIDADE::telefoneFormatado(digitos);
}

QString AgendadoPorComprovante(TDados& d, db::DataSet& marcacao)
{
    return WS_UNIDADE::agendadoPor(d, marcacao);
}

QString TextoColetaServico(TDados& d, const QVariant& codigoServ)
{
    // The LEFT JOIN keeps a service that has no collection material; it then simply lacks the
    // first part of the text.
    const QVariantMap s = agenda::Linha(
        d,
        QStringLiteral("SELECT M.NOME, S.TEMPERATURA, S.RESULTADO, S.OBSERVACAO FROM SERVICOS S "
                       "LEFT JOIN MATCOLETA M ON (M.INDICE = S.MATCOLETA) WHERE S.CODIGOSERV = :CODIGOSERV"),
        {{QStringLiteral("CODIGOSERV"), codigoServ}});
    QString texto;
    // A blank column drops its label too, so a service with nothing filled in gives an empty text.
    // The callers test for that to leave out their "Orientações" line.
    const auto parte = [&](const char* rotulo, const char* coluna) {
        const QString v = s.value(QString::fromLatin1(coluna)).toString();
        if (!v.trimmed().isEmpty())
            texto += QString::fromUtf8(rotulo) + v;
    };
    parte("Material de Coleta: ", "NOME");
    parte("Temperatura da Amostra: ", "TEMPERATURA");
    parte("Resultado: ", "RESULTADO");
    parte("Obs.:", "OBSERVACAO");
    return texto;
}

QString HorarioChegadaTurno(const QVariantMap& medico, const QDate& dia, const QTime& hora)
{
    // An invalid date has dayOfWeek() 0, which the lookup below would take for DOMINGO.
    if (!dia.isValid())
        return {};
    // Qt counts Monday as 1 and Sunday as 7; the remainder by 7 moves Sunday to 0, where the table
    // starts. The name is the stem of the MEDICOS columns, so the spelling in the table has to
    // match them. A Wednesday at 14:30 gives 3, "QUARTA", and reads QUARTA2T and QUARTAHT; at
    // 09:00 it reads QUARTA2 and QUARTAH.
    const QString nome = QString::fromLatin1(WS_UNIDADE::kDias[dia.dayOfWeek() % 7]);
    // Comparing text works because "hh" has two digits: 12:59 is still morning and 13:00 is the
    // afternoon. An invalid time formats as an empty text, which sorts before "13" and so counts
    // as morning.
    const bool manha = hora.toString(QStringLiteral("hh")) < QLatin1String("13");
    const QString sufixo = manha ? QString() : QStringLiteral("T");
    if (medico.value(nome + QStringLiteral("2") + sufixo).toString().trimmed().isEmpty())
        return {};
    // A null start time turns into an invalid QTime, whose text is empty, so the caller gets the
    // same answer as for a shift without a count.
    return medico.value(nome + QStringLiteral("H") + sufixo).toTime().toString(QStringLiteral("hh:mm"));
}

std::function<void(const QString&, const QString&)>& ImprimeTextoComprovante()
{
    // The static is built on the first call and handed out by reference, so assigning to the
    // result replaces the printer for later calls in the whole program. The default opens no print
    // dialog.
    static std::function<void(const QString&, const QString&)> imprime = [](const QString& titulo, const QString& texto) {
        QPrinter impressora;
        impressora.setDocName(titulo);
        QTextDocument documento;
        documento.setPlainText(texto);
        documento.print(&impressora);
    };
    return imprime;
}

QString TRegMarcacao::HorarioChegadaTurno()
{
    // The whole row is read because the column names are put together at run time from the weekday
    // and the shift.
    const QVariantMap medico = agenda::Linha(*Dados, QStringLiteral("SELECT * FROM MEDICOS WHERE A_MEDICOS = :A_MEDICOS"),
                                             {{QStringLiteral("A_MEDICOS"), AgendaMedico}});
    // The leading :: is needed: inside the class the member of the same name hides the free
    // function. The day comes from the calendar, the time from the current row.
    return ::HorarioChegadaTurno(medico, w_Data->selectedDate(), Dados->Marcacao->field(QStringLiteral("HORA")).asTime());
}

// Composes the standard receipt from the current row without writing anything. `chegada` is
// printed only with `comChegada`, which also adds the order-of-arrival notice; otherwise the line
// shows the appointment's own time.
QStringList TRegMarcacao::ComprovantePadrao(const QString& chegada, bool comChegada)
{
    namespace x = WS_UNIDADE;
    db::DataSet& m = *Dados->Marcacao;
    db::DataSet& p = *Dados->Paciente;
    const QString igual = Replica(QStringLiteral("="), 46);
    const QString grupo = x::campoDe(m, "GRUPOSUS").trimmed();
    // With a SUS group the code is printed as group and CODIGOAMB run together, and the text is
    // fitted to 47 instead of 50. Group "03" and code "0101" start the line with "030101-".
    const QString procedimento = grupo.isEmpty()
                                     ? CompletaDireita(x::campoDe(m, "CODIGOAMB") + "-" + x::campoDe(m, "A_NOME1"), 50)
                                     : CompletaDireita(grupo + x::campoDe(m, "CODIGOAMB") + "-" + x::campoDe(m, "A_NOME1"), 47);
    // The patient dataset may be closed or empty. The date then stays invalid, and the receipt
    // shows no birth date and an age of 0.
    const QDate nasc = p.active() && !p.isEmpty() ? p.field(QStringLiteral("NASC")).asDate() : QDate();
    // The clock is read once so that the two times at the foot of the receipt agree.
    const QString agora = QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    QStringList l;
    l << CompletaDireita(TiraAcentos(x::campoDe(*Dados->Empresas, "RAZAOSOCIAL")), 50)
      << CompletaDireita(QStringLiteral("Sistema de Gerenciamento Ambulatorial"), 50)
      << CompletaDireita(QStringLiteral("Comprovante de Agendamento No ") + x::campoDe(m, "NUMERO"), 50) << igual
      << QStringLiteral("Atendimento: ") + m.field(QStringLiteral("DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy")).left(10)
      << (comChegada ? QStringLiteral("Horario de chegada: ") + chegada
                     : QStringLiteral("Horario: ") + m.field(QStringLiteral("HORA")).asTime().toString(QStringLiteral("hh:mm")))
      << QStringLiteral("Redoda......: ") + x::campoDe(*PesquisaMed, "A_NOME")
      << QStringLiteral("Observacao..: ") + CompletaDireita(TiraAcentos(x::campoDe(m, "OBSERVACAO")), 50);
    if (comChegada)
        l << QStringLiteral("*** OBS.: ATENDIMENTO POR ORDEM DE CHEGADA. ***");
    l << QStringLiteral("Procedimento: ") + procedimento << igual
      << QStringLiteral("Nome:") + CompletaDireita(TiraAcentos(x::campoDe(m, "PACIENTE")), 50)
      << QStringLiteral("Nasc:") + (nasc.isValid() ? nasc.toString(QStringLiteral("dd/MM/yyyy")) : QString()) +
             QStringLiteral(" - ") + QString::number(nasc.isValid() ? globalpac::IdadeAnos(QDate::currentDate(), nasc) : 0) +
             QStringLiteral(" anos ") + QStringLiteral("Sexo:") + x::campoDe(p, "SEXO")
      << QStringLiteral("Doc.:") + x::campoDe(p, "MATRICULA").trimmed()
      << QStringLiteral("CI..:") + x::campoDe(p, "IDENTIDADE").trimmed() << igual
      << QStringLiteral("Agendado por.:") + x::agendadoPor(*Dados, m)
      << QStringLiteral("Dt. Marcação.:") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
             QStringLiteral(" Hora:") + agora
      << QStringLiteral("Hora Marcação:") + agora;
    // The caller clears this box after the receipt is written, so the request holds for one
    // receipt only.
    if (cbObsNaEtiqueta->isChecked())
        l << QStringLiteral("OBSERVAÇÃO: Favor comparecer 15 minutos antes.");
    l << Replica(QStringLiteral("-"), 46) << QStringLiteral("QUARELSOFT-Tovane Informática-") + x::campoDe(m, "VERSAO1");
    // The blank lines are part of the output: EscreveComprovante ends each with a line break,
    // which moves the paper past the last printed line.
    for (int i = 0; i < 14; ++i)
        l << QString();
    return l;
}

// Composes the business unit's receipt in two forms. With `relatorio` the lines feed the report:
// procedures without a catalogue service are left out, a blank requesting unit gets no line, and
// the text ends at a rule. Without it they are the text for the port or file, closed by the
// signature and blank lines.
QStringList TRegMarcacao::ComprovanteUnidade(bool relatorio)
{
    namespace x = WS_UNIDADE;
    db::DataSet& m = *Dados->Marcacao;
    db::DataSet& p = *Dados->Paciente;
    const QString igual = Replica(QStringLiteral("="), 44);
    // Used twice, for the unit that attends and for the one that asked; the column list has to
    // cover what `u` reads from either row.
    const auto unidade = [](const QVariant& codigo) {
        return agenda::Linha(*Dados,
                             QStringLiteral("SELECT NOME, UND_LOGRADOURO, UND_NUMERO_COMPL, UND_BAIRRO, UND_CIDADE, UND_UF, "
                                            "UND_TELEFONE FROM UNIDADENEGOCIO WHERE CODIGO = :CODIGO"),
                             {{QStringLiteral("CODIGO"), codigo}});
    };
    const QVariantMap executa = unidade(m.field(QStringLiteral("UNIDADENEGOCIO")).value());
    const QVariantMap solicita = unidade(m.field(QStringLiteral("UNIDADENEGOCIO_SOLICITANTE")).value());
    // The specialty follows the professional typed on the form, not a field of the row. An empty
    // or non-numeric code becomes 0 in the lookup.
    const QString especialidade =
        agenda::Valor(*Dados,
                      QStringLiteral("SELECT E.NOME FROM MEDICOS M JOIN ESPECIALIDADE E ON (E.CODESP = M.ESPECIAL) "
                                     "WHERE M.A_MEDICOS = :A_MEDICOS"),
                      {{QStringLiteral("A_MEDICOS"), w_Codigo->text().trimmed().toInt()}})
            .toString();
    const QDate nasc = p.active() && !p.isEmpty() ? p.field(QStringLiteral("NASC")).asDate() : QDate();
    // Unit values come from a map instead of a dataset, so they get here the cleaning that campoDe
    // gives to fields. A missing key reads as an empty text.
    const auto u = [](const QVariantMap& r, const char* c) { return x::limpo(r.value(QString::fromLatin1(c)).toString()); };
    QStringList l;
    l << QStringLiteral("Comprovante de Agendamento Nº ") + x::campoDe(m, "NUMERO") << igual
      << QStringLiteral("Atendimento: ") + m.field(QStringLiteral("DATA")).asDate().toString(QStringLiteral("dd/MM/yyyy"))
      << QStringLiteral("Horário: ") + m.field(QStringLiteral("HORA")).asTime().toString(QStringLiteral("hh:mm")) << igual
      << QStringLiteral("Profissional: ") + x::campoDe(*PesquisaMed, "A_NOME") << QString()
      << QStringLiteral("***OBS.:ATENDIMENTO POR ORDEM DE CHEGADA***")
      << QStringLiteral("Especialidade: ") + especialidade
      << QStringLiteral("Procedimento: ") + x::campoDe(m, "GRUPOSUS") + x::campoDe(m, "CODIGOAMB") + "-" +
             x::campoDe(m, "A_NOME1");
    const QString orientacao = TextoColetaServico(*Dados, m.field(QStringLiteral("CODIGOPROC")).value());
    if (!orientacao.trimmed().isEmpty())
        l << QStringLiteral("Orientações: ") + orientacao;
    // Reads the additional procedures in the order of their ids. The LEFT JOIN keeps rows whose
    // service is not in the catalogue, and their CODIGOSERV comes back null.
    db::Statement procs(*Dados->conexoes().Fatura, Dados->conexoes().TransFatura);
    procs.setSql(QStringLiteral("SELECT P.PROCEDIEMNTO, S.CODIGOSERV, S.A_NOME FROM MARCACAO_PROC P "
                                "LEFT JOIN SERVICOS S ON (S.CODIGOSERV = P.ID_SERVICO) WHERE P.ID_MARCACAO = :NUMERO "
                                "ORDER BY P.ID_MARCACAOPROC"));
    procs.param(QStringLiteral("NUMERO")).setValue(m.field(QStringLiteral("NUMERO")).value());
    procs.execute();
    while (procs.next()) {
        // The null marks a procedure without a catalogue service. The text form still prints it,
        // with nothing after the dash, and finds no instructions for it.
        if (relatorio && procs.value(1).isNull())
            continue;
        l << Replica(QStringLiteral(" "), 14) + procs.value(0).toString() + "-" + procs.value(2).toString();
        const QString texto = TextoColetaServico(*Dados, procs.value(1));
        if (!texto.trimmed().isEmpty())
            l << QStringLiteral("Orientações: ") + texto;
    }
    l << QStringLiteral("Observações: ") + x::campoDe(m, "OBSERVACAO") << igual
      << QStringLiteral("Paciente:") + x::campoDe(m, "PACIENTE")
      << QStringLiteral("Data de Nascimento:") + (nasc.isValid() ? nasc.toString(QStringLiteral("dd/MM/yyyy")) : QString()) +
             QStringLiteral(" - ") + QString::number(nasc.isValid() ? globalpac::IdadeAnos(QDate::currentDate(), nasc) : 0) +
             QStringLiteral(" anos ") + QStringLiteral("Sexo:") + x::campoDe(p, "SEXO")
      << QStringLiteral("CNS:") + x::campoDe(p, "MATRICULA").trimmed()
      << QStringLiteral("Identidade:") + x::campoDe(p, "IDENTIDADE").trimmed() << igual
      << QStringLiteral("Unidade de Atendimento: ") + u(executa, "NOME")
      << QStringLiteral("Endereço:") + u(executa, "UND_LOGRADOURO").trimmed() + ",";
    // Tested first so that a unit without a complement does not print a line holding only a comma.
    if (!u(executa, "UND_NUMERO_COMPL").trimmed().isEmpty())
        l << u(executa, "UND_NUMERO_COMPL").trimmed() + ",";
    l << u(executa, "UND_BAIRRO") + "," << u(executa, "UND_CIDADE") + "-" + u(executa, "UND_UF")
      << QStringLiteral("Telefone:") + x::telefoneFormatado(u(executa, "UND_TELEFONE")) << igual
      << QStringLiteral("Agendado por.:") + x::agendadoPor(*Dados, m)
      << QStringLiteral("Data da Marcação.:") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
             QStringLiteral(" Hora:") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
    // Must return before the text trailer below, since the report takes the lines as they are and
    // has no use for the paper feed.
    if (relatorio) {
        if (!u(solicita, "NOME").trimmed().isEmpty())
            l << QStringLiteral("Unidade Solicitante: ") + u(solicita, "NOME");
        l << igual;
        return l;
    }
    l << igual << QStringLiteral("Unidade Solicitante: ") + u(solicita, "NOME")
      << QStringLiteral("QUARELSOFT-Tovane Informática");
    for (int i = 0; i < 7; ++i)
        l << QString();
    return l;
}

// Returns false when the text went to a printer port and true when it was written to a file, which
// the caller may then print. A file that cannot be opened or written raises DeviceError, so the
// caller does not reach the update of IMPRESSOETIQUETA.
bool TRegMarcacao::EscreveComprovante(const QStringList& linhas, const QString& porta)
{
    namespace x = WS_UNIDADE;
    QString texto;
    // The lines are cleaned again because some values, such as the specialty and the collection
    // instructions, are joined in as they come from the database. Cleaning comes before the line
    // break is added, so the break itself is not touched.
    for (const QString& linha : linhas)
        texto += x::limpo(linha) + QStringLiteral("\r\n");
    if (x::eLPT(porta)) {
        devices::PortaEtiqueta::imprime(devices::PortaEtiqueta::destino(porta, IniConfig), texto);
        return false;
    }
    QFile arquivo(x::arquivoDaPorta(porta));
    // Truncate makes the file hold only the latest receipt. The text is stored as Windows-1252,
    // and the button's handler decodes it the same way when it reads the file back.
    if (!arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate) || arquivo.write(util::toWindows1252(texto)) < 0)
        throw devices::DeviceError(QStringLiteral("Não foi possível gravar em ") + porta);
    arquivo.close();
    return true;
}

void TRegMarcacao::SpeedButton16Click()
{
    db::DataSet& m = *Dados->Marcacao;
    if (!m.active() || m.isEmpty())
        return;
    // The number is taken before anything else runs, so each update goes to the appointment that
    // was current at the click.
    const QVariant numero = m.field(QStringLiteral("NUMERO")).value();
    // Each call commits at once, so the IMPRESSO note remains even when a check below refuses the
    // receipt.
    const auto grava = [&numero](const char* sql, const QVariant& valor) {
        db::exec(*Dados->conexoes().Fatura, QString::fromLatin1(sql), {{QStringLiteral("V"), valor}, {QStringLiteral("N"), numero}},
                 Dados->conexoes().TransFatura);
        Dados->conexoes().TransFatura->commitWork();
    };
    try {
        grava("UPDATE MARCACAO SET IMPRESSO = :V WHERE NUMERO = :N", Dados->UsuarioLogado());
    } catch (const db::EngineError&) {
        // Who asked for the receipt is a note: the receipt goes out without it.
    }
    // No return follows these refusals; stopping here depends on refuse() leaving the method by
    // itself.
    if (m.field(QStringLiteral("PACIENTE")).asString().trimmed().isEmpty())
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Favor escolher um horário com paciente"));
    // A row being typed holds values that the database does not have yet, while the flag updates
    // address the stored row by its number.
    if (m.state() == db::State::Insert || m.state() == db::State::Edit)
        ui::Dialogs::refuse(ui::Warning, QStringLiteral("Impossível imprimir antes de salvar!"));
    // EtiqMarcModificada2 wins when both are on. It gives a fixed window split at noon: 11:30
    // prints "das 07:00 as 09:00" and 12:00 prints "das 13:00 as 14:30". The other parameter takes
    // the start of the professional's shift. With neither, `chegada` stays empty and the standard
    // receipt shows the appointment's time.
    const bool modificada2 = parametro("EtiqMarcModificada2") == QLatin1String("S");
    const bool modificada = parametro("EtiqMarcModificada") == QLatin1String("S");
    QString chegada;
    if (modificada2)
        chegada = m.field(QStringLiteral("HORA")).asTime().toString(QStringLiteral("hh")) < QLatin1String("12")
                      ? QStringLiteral("das 07:00 as 09:00")
                      : QStringLiteral("das 13:00 as 14:30");
    else if (modificada)
        chegada = HorarioChegadaTurno();
    // Has to come before the outputs: the composed lines take birth date, sex and documents from
    // Dados->Paciente.
    Dados->FixaPaciente(m.field(QStringLiteral("CODIGOPAC")).asString());
    if (parametro("EtiqMarcSecretariaSaude") == QLatin1String("S")) {
        // The form is created on first use and kept, so its captions must be set again for each
        // receipt.
        if (!PacMarcacao)
            PacMarcacao = std::make_unique<TPacMarcacao>();
        PacMarcacao->w_Profissional->caption = WS_UNIDADE::campoDe(*PesquisaMed, "A_NOME");
        PacMarcacao->w_Especialidade->caption = Edit1->text();
        // On this route the box has another role: ticked it prints directly, unticked it opens the
        // preview. The appointment is flagged after either.
        if (cbObsNaEtiqueta->isChecked())
            PacMarcacao->print();
        else
            PacMarcacao->preview();
        grava("UPDATE MARCACAO SET IMPRESSOETIQUETA = :V WHERE NUMERO = :N", QStringLiteral("S"));
        return;
    }
    // Missing ini entries fall back to LPT1 and to "N", so a station without settings uses the
    // first parallel port and, with production by unit on, the report.
    const QString porta = util::readString(IniUser, "impressao", "portprint", QStringLiteral("LPT1"));
    const bool zebra = util::readString(IniUser, "impressao", "zebramarcacao", QStringLiteral("N")) == QLatin1String("S");
    if (ProducaoPorUnidadeAtiva) {
        // Without the label printer the receipt is only previewed as a report, and this method
        // leaves IMPRESSOETIQUETA as it was.
        if (!zebra) {
            TRelComprovanteMarcacao relatorio;
            relatorio.Prepara(m.field(QStringLiteral("NUMERO")).asInteger(),
                              Dados->Empresas->field(QStringLiteral("RAZAOSOCIAL")).asString(), ComprovanteUnidade(true));
            relatorio.preview();
            return;
        }
        // False means the port already received the text; only a written file goes on to be
        // printed below.
        if (!EscreveComprovante(ComprovanteUnidade(), porta))
            return;
        // The written file printed: the receipt counts as out even when printing failed.
        QFile arquivo(WS_UNIDADE::arquivoDaPorta(porta));
        const QString texto = arquivo.open(QIODevice::ReadOnly) ? util::fromWindows1252(arquivo.readAll()) : QString();
        ui::guarded([&] { ImprimeTextoComprovante()(QStringLiteral("Comprovante de Marcacao"), texto); });
        grava("UPDATE MARCACAO SET IMPRESSOETIQUETA = :V WHERE NUMERO = :N", QStringLiteral("S"));
        return;
    }
    // The result is not used: with a file name as port the standard receipt ends as that file,
    // without a print step. A DeviceError here leaves the box ticked and the flag unwritten.
    EscreveComprovante(ComprovantePadrao(chegada, modificada || modificada2), porta);
    cbObsNaEtiqueta->setChecked(false);
    grava("UPDATE MARCACAO SET IMPRESSOETIQUETA = :V WHERE NUMERO = :N", QStringLiteral("S"));
}
