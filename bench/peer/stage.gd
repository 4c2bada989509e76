# A hunting stage's work without drawing: the ground with its baked navigation mesh,
# PEER_ANIMALS walkers (kinematic capsules) following paths to random points on it, and one aim
# ray per physics step from the shooting point at a walker. Quits after PEER_STEPS physics
# steps; run with --fixed-fps 50, one physics step a frame.
extends Spatial

const Ground = preload("res://ground.gd")
const WALK_SPEED = 3.5

var animals = int(OS.get_environment("PEER_ANIMALS")) if OS.get_environment("PEER_ANIMALS") != "" else 5
var steps = int(OS.get_environment("PEER_STEPS")) if OS.get_environment("PEER_STEPS") != "" else 3000
var rng = RandomNumberGenerator.new()
var navigation
var walkers = []
var step = 0
var hits = 0
var shooting_point = Vector3(0, 6, -Ground.SIZE * 0.45)

class Walker:
	var body
	var path = PoolVector3Array()
	var corner = 0

func _ready():
	rng.seed = 7
	navigation = Navigation.new()
	add_child(navigation)
	var region = NavigationMeshInstance.new()
	navigation.add_child(region)
	Ground.build(region)
	region.navmesh = load(Ground.NAVMESH)
	for i in range(animals):
		add_walker()

func random_point():
	return navigation.get_closest_point(Ground.random_spot(rng))

func add_walker():
	var w = Walker.new()
	w.body = KinematicBody.new()
	var shape = CollisionShape.new()
	shape.shape = CapsuleShape.new()
	shape.shape.radius = 0.5
	shape.shape.height = 1.0
	w.body.add_child(shape)
	add_child(w.body)
	w.body.translation = random_point()
	walkers.append(w)

func walk(w, delta):
	if w.corner >= w.path.size():
		w.path = navigation.get_simple_path(w.body.translation, random_point())
		w.corner = 1
		return
	var target = w.path[w.corner]
	var to = target - w.body.translation
	var stride = WALK_SPEED * delta
	if to.length() <= stride:
		w.body.translation = target
		w.corner += 1
	else:
		w.body.translation += to.normalized() * stride
		w.body.look_at(target, Vector3.UP)

func _process(delta):
	for w in walkers:
		walk(w, delta)

func _physics_process(delta):
	var target = walkers[step % walkers.size()].body.translation + Vector3(0, 0.5, 0)
	var hit = get_world().direct_space_state.intersect_ray(shooting_point, target)
	if hit and hit.collider is KinematicBody:
		hits += 1
	step += 1
	if step >= steps:
		var corners = 0
		for w in walkers:
			corners += w.path.size()
		print("peer: %d steps, %d animals, %d rays hit an animal, %d path corners now" % [step, animals, hits, corners])
		get_tree().quit()
