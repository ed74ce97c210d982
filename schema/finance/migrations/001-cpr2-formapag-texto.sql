-- The payment form of an instalment is kept as the entry chosen ("6-Credito MasterCard"),
-- no longer as a number: an old number stays as its text.
ALTER TABLE CPR2 ALTER FORMAPAG TYPE VARCHAR(21);
