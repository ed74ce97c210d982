// The installation's settings the financial export and the customer lookup read: layouts
// tied to the company's CNPJ, the Visa card fees and the customer of each payment form.
#pragma once

#include <QString>
#include <optional>

// Whether the current company's CNPJ is one of those the parameter lists (digits only;
// several separated by ";"). False when the parameter is empty or "N".
bool EmpresaConfiguradaPara(const QString& parametro);

// The fee rate (percent of the amount) of "4 - Crédito Visa" (TaxaCreditoVisa) and of
// "7 - Débito Visa" (TaxaDebitoVisa); nullopt for any other form, which takes the
// customer's administrative rate.
std::optional<double> TaxaVisa(const QString& forma);

// The customer code the company parameter named after the payment form gives; 0 when
// missing or not a number.
int ClienteDaFormaPagamento(const QString& forma);
