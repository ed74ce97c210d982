// The file an outside laboratory system picks up for one intercurrence exam request: the
// patient, the requesting professional and one order per item, in the layout that system
// reads (ISO-8859-1, CR LF, one element per line).
#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

struct PacientePedidoLaboratorio {
    QString nome, sexo, matricula, endereco, numero, cidade, uf, cep, cpf, rg;
    QDate nascimento;
};

struct ItemPedidoLaboratorio {
    QString mnemonico;   // SERVICOS.LAB of the item's procedure
    QDate coleta;        // EXAMES2.A_DATA1
};

struct PedidoLaboratorio {
    int numero = 0;        // EXAMES1.A_NOTAMED
    QDateTime datahora;    // EXAMES1.DATAHORA
    QString crm;           // the professional's council number "-" its state
    QString nomeMedico;
    QString unidade;       // EMPRESAS.RAZAOSOCIAL
    PacientePedidoLaboratorio paciente;
    QList<ItemPedidoLaboratorio> itens;
};

// The file's bytes; `geracao` is the moment of the export.
QByteArray ArquivoPedidoLaboratorio(const PedidoLaboratorio& pedido, const QDateTime& geracao);
// "Exm_" + number + "_" + ddmmyyyy + "_" + hhmm + ".xml" of the request's moment.
QString NomeArquivoPedidoLaboratorio(int numero, const QDateTime& datahora);
// config.ini [main] pastaxmllaboratorio, else "laboratorio" under the user's data folder.
QString PastaXmlLaboratorio();
QString PastaXmlLaboratorioPadrao();
// The moment an export stamps on its file; tests replace it.
std::function<QDateTime()>& RelogioExportacaoXml();
