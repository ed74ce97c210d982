// "SOLICITAÇÃO DE EXAME OU PROCEDIMENTO" of the public system: one request page for each
// procedure type of the attendance's requested exams, listing that type's procedures as
// one paragraph (or the caller's text on every page).
#pragma once

#include <QList>
#include <QString>

#include "printing/sheets/xBlocosFicha.h"
#include "printing/sheets/xFichaAtendimentoBase.h"

class TRel_SolicicExameProced_SUS : public TFichaAtendimentoBase {
public:
    TRel_SolicicExameProced_SUS();

    // The page text: when set it prints on every type's page instead of the lists.
    QString w_Procedimento;
    // Previews the pages of `codigo` with `texto` on every page, then clears the text so
    // the next print builds its lists again.
    void VisualizaComTexto(int codigo, const QString& texto);

    struct Grupo {
        QString tipo, texto;
    };
    QList<Grupo> grupos;   // the pages of the last print

    CamposFicha campos;
    report::Label* Procedimentos = nullptr;

protected:
    void Preenche(const DadosFicha& d) override;
};

// The address line: street, number, district, the complement only when there is one,
// city/UF - CEP.
QString EnderecoSolicitacaoSUS(const DadosFicha& d);
// "(71) 98765-4321" of a stored number; the mobile wins over the phone when both exist.
QString TelefoneSolicitacaoSUS(const QString& telefone, const QString& celular);
// The pages of a list of (type, procedure) rows ordered by type: each type's procedures
// joined by ", ".
QList<TRel_SolicicExameProced_SUS::Grupo> GruposSolicitacaoSUS(const QList<std::pair<QString, QString>>& linhas);

// The form kept for the run, made by its first caller.
TRel_SolicicExameProced_SUS& Rel_SolicicExameProced_SUS();
