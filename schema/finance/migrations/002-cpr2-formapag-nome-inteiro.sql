-- The instalment keeps the whole name of its payment form, as its receivable does
-- ("E - American Express Credito").
ALTER TABLE CPR2 ALTER FORMAPAG TYPE VARCHAR(30);
