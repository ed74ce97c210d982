// The prints of the internal mail: the lists of the messages sent and received in a
// period (one group per message, newest first) and one message.
#pragma once

#include <QDate>
#include <memory>

#include "platform/report/Report.h"
#include "tools/xCabecalhoFerramentas.h"

namespace db {
class DataSet;
}

class TLista_Correio : public report::Report {
public:
    enum class Caixa { Enviadas, Recebidas };
    explicit TLista_Correio(Caixa caixa);
    ~TLista_Correio() override;

    // The logged-in user's messages sent (received) from `de` to `ate`, both whole days.
    void Prepara(const QDate& de, const QDate& ate);
    db::DataSet* Cartas = nullptr;

private:
    Caixa caixa_;
    CabecalhoFerramentas empresa_;
    report::Label* periodo_ = nullptr;
    report::Band* rodape_ = nullptr;
    std::unique_ptr<db::DataSet> cartas_;
};

class TLista_enviados : public TLista_Correio {
public:
    TLista_enviados() : TLista_Correio(Caixa::Enviadas) {}
};

class TLista_recebidos : public TLista_Correio {
public:
    TLista_recebidos() : TLista_Correio(Caixa::Recebidas) {}
};

class TImprimeEmail : public report::Report {
public:
    TImprimeEmail();
    ~TImprimeEmail() override;

    // The message of key `indice`.
    void Prepara(int indice);

private:
    CabecalhoFerramentas empresa_;
    report::Label *de_ = nullptr, *para_ = nullptr, *data_ = nullptr, *assunto_ = nullptr, *texto_ = nullptr;
    report::Band* rodape_ = nullptr;
};
