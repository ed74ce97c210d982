// The nursing consultation frame's work: choosing the attendance, creating a
// consultation with its questions, the answers, the header commands and the print.
#include <QCheckBox>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "consultation/documents/xConsultaEnf.h"
#include "consultation/documents/xRelConsultaEnf.h"
#include "data/agenda/xAgendaComum.h"
#include "data/consulta/pickers/xConsultaAPac.h"
#include "data/xDados.h"
#include "data/xMapaOcupacao.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DBMemo.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ExceptionGuard.h"
#include "platform/ui/Modal.h"

// The search dialog is made once and reused, so Resultado is put back to "0" before each run: an
// earlier choice would otherwise pass for a new one. If it still reads "0" afterwards, nothing was
// chosen and the list stays as it was.
void TConsultaEnf::BuscaProntuario()
{
    if (!PesquisaAtendimento)
        PesquisaAtendimento = new TConsultaAPac(this);
    PesquisaAtendimento->Resultado->setText(QStringLiteral("0"));
    ui::Modal::exec(*PesquisaAtendimento);
    if (PesquisaAtendimento->Resultado->text() == QLatin1String("0"))
        return;
    db::DataSet& pacientes = *PesquisaAtendimento->Query1;
    // Without a patient row the code is 0, which criaConsulta() stores as NULL.
    const int paciente = pacientes.active() && !pacientes.isEmpty()
                             ? pacientes.field(QStringLiteral("CODIGOPAC")).asInteger()
                             : 0;
    EscolheAtendimento(int(PesquisaAtendimento->CodigoCPSno()), paciente);
}

void TConsultaEnf::BuscaMapa()
{
    if (!MostraMapaOcupacao())
        return;
    // The first call returns the callable, the second runs it with this frame as argument. A
    // codigocps of zero or less means that no bed was picked.
    const EscolhaMapaOcupacao escolha = MostraMapaOcupacao()(this);
    if (escolha.codigocps <= 0)
        return;
    EscolheAtendimento(escolha.codigocps, escolha.codigopac);
    // The list can be without rows, for instance when the survey has no question for this
    // audience, so the focus moves only if there is a first row.
    if (!Linhas.empty())
        Linhas.front().resposta->setFocus();
}

// The list is loaded first, because its emptiness decides whether to create. An attendance that
// already has consultations is only shown; a further one is made through incluir3().
void TConsultaEnf::EscolheAtendimento(int codigocps, int codigopac)
{
    reabre(codigocps);
    if (ConsultaEnf->isEmpty())
        criaConsulta(codigocps, codigopac);
}

// Header and answers are inserted by separate statements in the dataset's own transaction, with
// one commit at the end. Any failure rolls all of it back and is passed on to the caller.
void TConsultaEnf::criaConsulta(int codigocps, int codigopac)
{
    // The header and its questions are written together: a consultation never stands
    // with part of its questions.
    db::Database& banco = *ConsultaEnf->database();
    db::Transaction* tr = ConsultaEnf->transaction();
    int indice = 0;
    try {
        db::Statement cab(banco, tr);
        // RETURNING hands back the generated key, which each answer row needs as IND_CONSENF and
        // the final locate() uses to find the consultation.
        cab.setSql(QStringLiteral("INSERT INTO CONSULTAENF (INDICE, COD_CPS, COD_PAC, DATA, USER1, DATA1) "
                                  "VALUES (NEXT VALUE FOR GEN_CONSULTAENF, :CPS, :PAC, :DATA, :USER1, :DATA1) "
                                  "RETURNING INDICE"));
        // One reading of the clock serves the header and its answers, so their DATA1 values agree.
        const QDateTime agora = QDateTime::currentDateTime();
        cab.param(QStringLiteral("CPS")).setValue(codigocps);
        cab.param(QStringLiteral("PAC")).setValue(codigopac > 0 ? QVariant(codigopac) : QVariant());
        cab.param(QStringLiteral("DATA")).setValue(agora);
        cab.param(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
        cab.param(QStringLiteral("DATA1")).setValue(agora);
        cab.execute();
        indice = cab.value(0).toInt();
        cab.close();
        db::Statement perguntas(banco, tr);
        // The title itself is copied into the answer, not the key of the question.
        // OpcoesDaPergunta() later finds the question by that text, so an answer copied before a
        // title was changed in ENQUETE no longer matches it.
        perguntas.setSql(QStringLiteral("SELECT TITULO FROM ENQUETE WHERE (UPPER(PUBLICO) = :PUBLICO) AND "
                                        "(UPPER(SETOR) = 'ENFERMAGEM') ORDER BY ORDEM, INDICE"));
        perguntas.param(QStringLiteral("PUBLICO")).setValue(publico.toUpper());
        perguntas.execute();
        QStringList titulos;
        while (perguntas.next())
            titulos << perguntas.value(0).toString();
        db::Statement resposta(banco, tr);
        resposta.setSql(QStringLiteral("INSERT INTO CONSULTAENF2 (IND_CONSENF, PERGUNTA, OBSERV, USER1, DATA1) "
                                       "VALUES (:IND, :PERGUNTA, ' ', :USER1, :DATA1)"));
        for (const QString& t : std::as_const(titulos)) {
            resposta.param(QStringLiteral("IND")).setValue(indice);
            resposta.param(QStringLiteral("PERGUNTA")).setValue(t);
            resposta.param(QStringLiteral("USER1")).setValue(Dados->UsuarioLogado());
            resposta.param(QStringLiteral("DATA1")).setValue(agora);
            resposta.execute();
        }
        tr->commitWork();
    } catch (...) {
        tr->rollbackWork();
        throw;
    }
    // The rows were written beside the dataset, so it has to be reopened to show them; locate()
    // then makes the new consultation the current one.
    reabre(codigocps);
    ConsultaEnf->locate(QStringLiteral("INDICE"), indice);
}

// The number typed is used as an attendance code, the same key that reabre() filters by.
void TConsultaEnf::BuscaCodigo()
{
    const std::optional<QString> texto = ui::Dialogs::inputQuery(QStringLiteral("Ir Para"), QStringLiteral("Codigo..."));
    if (!texto || texto->trimmed().isEmpty())
        return;
    bool ok = false;
    // Spaces around the number are accepted: " 12 " gives 12. A text such as "12a", or a number
    // too large for an int, fails the conversion and gets the message. Zero and negative numbers
    // are ignored silently.
    const int codigo = texto->trimmed().toInt(&ok);
    if (!ok) {
        ui::Dialogs::error(QStringLiteral("'") + *texto + QStringLiteral("' não é um número inteiro válido"));
        return;
    }
    if (codigo <= 0)
        return;
    // Kept because reabre() overwrites cps_. When the code has no consultation the previous list
    // comes back, and nothing is created, unlike in EscolheAtendimento().
    const int anterior = cps_;
    reabre(codigo);
    if (!ConsultaEnf->isEmpty())
        return;
    ui::Dialogs::warning(QStringLiteral("Registro não Encontrado!"));
    reabre(anterior);
}

void TConsultaEnf::incluir3()
{
    if (!Incluir3->isEnabled())
        return;
    if (cps_ <= 0) {
        ui::Dialogs::information(QStringLiteral("Selecione primeiro um atendimento"));
        return;
    }
    // The patient is read from the attendance, not from the current consultation, since the list
    // may be empty. An empty result converts to 0 and is stored as NULL.
    const QVariant paciente = agenda::Valor(*Dados, QStringLiteral("SELECT CODIGOPAC FROM CPS1 WHERE CODIGOCPS = :C"),
                                            {{QStringLiteral("C"), cps_}});
    criaConsulta(cps_, paciente.toInt());
}

void TConsultaEnf::alterar3()
{
    // edit() fires the afterEdit handler set in the constructor, which stamps the user and the
    // time.
    if (Alterar3->isEnabled() && !ConsultaEnf->isEmpty())
        ConsultaEnf->edit();
}

void TConsultaEnf::excluir3()
{
    if (!Excluir3->isEnabled() || ConsultaEnf->isEmpty())
        return;
    // The answers go with their header, in one transaction.
    db::Transaction* tr = ConsultaEnf->transaction();
    try {
        db::Statement apaga(*ConsultaEnf->database(), tr);
        apaga.setSql(QStringLiteral("DELETE FROM CONSULTAENF2 WHERE IND_CONSENF = :INDICE"));
        // The answers are deleted while the header is still the current record, because its INDICE
        // selects them; after remove() that value is no longer at hand.
        apaga.param(QStringLiteral("INDICE")).setValue(ConsultaEnf->field(QStringLiteral("INDICE")).value());
        apaga.execute();
        ConsultaEnf->remove();
        tr->commitWork();
    } catch (...) {
        tr->rollbackWork();
        // The dataset may have dropped the header although the database kept it, so the list is
        // loaded again before the error goes on.
        reabre(cps_);
        throw;
    }
    reabre(cps_);
}

void TConsultaEnf::confirmar3()
{
    const db::State s = ConsultaEnf->state();
    if (s != db::State::Edit && s != db::State::Insert)
        return;
    // The key is taken before the reload, which loses the current position; locate() uses it to
    // return to the same consultation.
    const QVariant indice = ConsultaEnf->field(QStringLiteral("INDICE")).value();
    ConsultaEnf->post();
    ConsultaEnf->transaction()->commitWork();
    reabre(cps_);
    ConsultaEnf->locate(QStringLiteral("INDICE"), indice);
}

void TConsultaEnf::naoconfirmar3()
{
    const db::State s = ConsultaEnf->state();
    // Discards the pending header values only. Answers are committed one by one in
    // GravaResposta(), so cancelling does not undo them.
    if (s == db::State::Edit || s == db::State::Insert)
        ConsultaEnf->cancel();
}

void TConsultaEnf::Imprimir3()
{
    if (!ConsultaEnf->active() || ConsultaEnf->isEmpty())
        return;
    if (!RelConsultaEnf)
        RelConsultaEnf = std::make_unique<TRelConsultaEnf>();
    // The report object is kept between prints, so the attendance code has to be set before each
    // Visualiza().
    RelConsultaEnf->codigocps = ConsultaEnf->field(QStringLiteral("COD_CPS")).asInteger();
    RelConsultaEnf->Visualiza();
}

// Title and audience are compared in upper case on both sides. Blank levels are left out and the
// others keep their order: "Sim", blank, "Não" gives two options, "Sim" and "Não". A question that
// is not found gives an empty list, and the box still accepts typed text.
QStringList TConsultaEnf::OpcoesDaPergunta(const QString& pergunta) const
{
    db::Statement q(*ConsultaEnf->database(), ConsultaEnf->transaction());
    q.setSql(QStringLiteral("SELECT NIVEL1, NIVEL2, NIVEL3, NIVEL4, NIVEL5, NIVEL6, NIVEL7, NIVEL8, NIVEL9, NIVEL10 "
                            "FROM ENQUETE WHERE UPPER(PUBLICO) = :PUBLICO AND UPPER(SETOR) = 'ENFERMAGEM' AND "
                            "UPPER(TITULO) = :TITULO ORDER BY INDICE"));
    q.param(QStringLiteral("PUBLICO")).setValue(publico.toUpper());
    q.param(QStringLiteral("TITULO")).setValue(pergunta.toUpper());
    q.execute();
    QStringList opcoes;
    // Several rows of one question: the last one read gives the list.
    while (q.next()) {
        opcoes.clear();
        for (int i = 0; i < 10; ++i) {
            const QString o = q.value(i).toString();
            if (!o.trimmed().isEmpty())
                opcoes << o;
        }
    }
    return opcoes;
}

void TConsultaEnf::GravaResposta(int linha)
{
    if (linha < 0 || linha >= int(Linhas.size()))
        return;
    const LinhaResposta& l = Linhas[size_t(linha)];
    db::DataSet& r = *ConsultaEnf2;
    // The row is found by its key, not by its position. If the answer does not belong to the
    // current header, locate() fails and nothing is written.
    if (!r.active() || !r.locate(QStringLiteral("INDICE2"), l.indice2))
        return;
    const QString texto = l.resposta->currentText();
    // Leaving a box without changing it must not write, or merely tabbing through the rows would
    // renew USER2 and DATA2.
    if (r.field(QStringLiteral("RESPOSTA")).asString() == texto)
        return;
    r.edit();
    // An emptied box is stored as NULL, and a longer text is cut to its first 200 characters.
    r.field(QStringLiteral("RESPOSTA")).setValue(texto.isEmpty() ? QVariant() : QVariant(texto.left(200)));
    r.field(QStringLiteral("USER2")).setValue(Dados->UsuarioLogado());
    r.field(QStringLiteral("DATA2")).setValue(QDateTime::currentDateTime());
    r.post();
    // Each answer is committed as soon as its box is left, without waiting for Gravar.
    r.transaction()->commitWork();
}

void TConsultaEnf::montaLinhas()
{
    // Read beside the answer list, whose cursor and controls stay as they are.
    std::vector<std::pair<int, std::pair<QString, QString>>> dados;
    db::DataSet& e = *ConsultaEnf;
    // Outside Browse, or without a header, nothing is read; the empty list then differs from the
    // rows on screen and they are removed.
    if (e.active() && !e.isEmpty() && e.state() == db::State::Browse) {
        db::Statement q(*e.database(), e.transaction());
        q.setSql(QStringLiteral("SELECT INDICE2, PERGUNTA, RESPOSTA FROM CONSULTAENF2 WHERE IND_CONSENF = :INDICE "
                                "ORDER BY INDICE2"));
        q.param(QStringLiteral("INDICE")).setValue(e.field(QStringLiteral("INDICE")).value());
        q.execute();
        while (q.next())
            dados.push_back({q.value(0).toInt(), {q.value(1).toString(), q.value(2).toString()}});
    }
    // The same answers (a post, a refresh): the rows stay, with the focus where it is.
    bool iguais = dados.size() == Linhas.size();
    // Only the keys are compared, in order. Keys 11, 12, 13 against the same three keep the rows;
    // another consultation with 21, 22, 23 rebuilds them. A text changed in the database under the
    // same key is therefore not redrawn.
    for (size_t i = 0; iguais && i < dados.size(); ++i)
        iguais = dados[i].first == Linhas[i].indice2;
    if (iguais)
        return;
    for (LinhaResposta& l : Linhas) {
        // Later: the row may be the one whose box is being left.
        l.pergunta->parentWidget()->hide();
        l.pergunta->parentWidget()->deleteLater();
    }
    Linhas.clear();
    for (const auto& [indice2, textos] : dados) {
        auto* caixa = new QFrame;
        caixa->setFixedHeight(38);
        caixa->setAutoFillBackground(true);
        QPalette cor = caixa->palette();
        cor.setColor(QPalette::Window, QColor::fromRgb(0xB0, 0xDE, 0xE1));   // 14802864, the grid's colour
        caixa->setPalette(cor);
        auto* h = new QHBoxLayout(caixa);
        LinhaResposta l;
        l.indice2 = indice2;
        l.pergunta = new QLabel(textos.first);
        l.pergunta->setWordWrap(true);
        h->addWidget(l.pergunta, 3);
        l.resposta = new TComboRespostaEnf;
        l.resposta->setEditable(true);
        l.resposta->setToolTip(QStringLiteral("Escolha uma resposta padrão ou Digite uma Resposta."));
        l.resposta->setEditText(textos.second);
        h->addWidget(l.resposta, 2);
        l.observacoes = new QCheckBox(QStringLiteral("Observações!"));
        h->addWidget(l.observacoes);
        // Taken before the push_back, so it equals the index the row is about to get: 0 for the
        // first. It stays valid because Linhas is only cleared as a whole and filled again.
        const int numero = int(Linhas.size());
        const QString pergunta = textos.first;
        TComboRespostaEnf* combo = l.resposta;
        combo->aoAbrir = [this, combo, pergunta] {
            // Refilling the items disturbs the edit text, so what was typed or stored is saved
            // first and put back after. Without this, just opening the list could replace the
            // answer.
            const QString atual = combo->currentText();
            combo->clear();
            combo->addItems(OpcoesDaPergunta(pergunta));
            combo->setEditText(atual);
        };
        combo->aoSair = [this, numero] { GravaResposta(numero); };
        // The note belongs to the consultation, not to the row: all rows share the one box, and
        // the last toggle decides whether it shows. The mark itself is not stored.
        connect(l.observacoes, &QCheckBox::toggled, this, [this](bool marcado) {
            GrupoObservacoes->setVisible(marcado);
            if (marcado)
                Obs->setFocus();
        });
        // The last item is the stretch, so count() - 1 is the place just before it: 0 with no rows
        // yet, 3 when three rows are in.
        linhas_->insertWidget(linhas_->count() - 1, caixa);
        Linhas.push_back(l);
    }
}
