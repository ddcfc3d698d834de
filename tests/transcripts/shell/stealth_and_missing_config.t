# Stealth mode writes nothing but errors and questions; a configuration file that cannot be
# opened is reported and makes start-up verbose, so the pause is shown.
args: -stealth -cfg missing.cfg
--- session
<BEL> ERROR: Unable to open - missing.cfg
> foo
<BEL> ERROR: Unrecognized command. Try 'list commands'.
> x
