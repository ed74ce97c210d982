// The stored totals of an outpatient-type account (types 1, 2 and 7) follow its items:
// after each procedure or mat/med item is posted or deleted, and when a desk shows the
// account, the totals are computed again by the account-pricing routine (CalculaTotalCPS),
// which writes only when a total changed. The item grids keep their rows.
#pragma once

class TDados;

void AtualizaTotaisDaConta(TDados& d);

// An inpatient account (types 3 and up but 7): its stored totals are its periods' totals,
// written when a period or one of its items is posted or deleted.
void AtualizaTotaisInternamento(TDados& d);

// Chains the refreshes onto the item and period datasets' after-post and after-delete events.
void LigaTotaisDaConta(TDados& d);
